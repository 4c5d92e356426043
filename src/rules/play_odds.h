// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <vector>

namespace vex {

// A win one play can be paid, with its exact chance numerator / PlayOdds::denominator.
struct WinChance {
    std::int64_t win;  // credits; 0 for no win
    std::uint64_t numerator;
};

// One play's exact outcomes: every row of five faces weighted by the draw's odds, evaluated and
// paid by the game's own functions, gathered by the win.
struct PlayOdds {
    std::vector<WinChance> wins;    // smallest win first, each win once, none with no chance
    std::uint64_t denominator = 1;  // the draw's denominator to the power of the reels
};

PlayOdds exactPlayOdds();

}  // namespace vex
