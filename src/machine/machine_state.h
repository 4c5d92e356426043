// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>

#include "rules/evaluation.h"

namespace vex {

// Everything the machine knows during a run. The balance and the high score are
// whole credits in 64 bits, so no balance is ever rounded.
struct MachineState {
    std::int64_t highScore = 0;
    bool moneyIn = false;  // set by the first deposit; never cleared
    std::int64_t win = 0;  // of the play being settled
    std::int64_t credits = 0;
    Row reelFaces{};  // reelFaces[0] is reel 1
};

}  // namespace vex
