// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <vector>

#include "evaluation.h"
#include "face_odds.h"

namespace vex {

// Every row of five faces with its weight under the draw's odds: the product of its faces'
// numerators, over the odds' denominator to the power of the reels. Reel 1 is the most
// significant digit of the rows' order.
template <typename Visit>
void forEveryWeightedRow(const FaceOdds& odds, Visit visit)
{
    std::uint64_t rows = 1;
    for (int reel = 0; reel < kReelCount; ++reel) {
        rows *= kFaceCount;
    }
    for (std::uint64_t index = 0; index < rows; ++index) {
        Row row{};
        std::uint64_t weight = 1;
        std::uint64_t rest = index;
        for (int reel = kReelCount - 1; reel >= 0; --reel) {
            const auto face = static_cast<Face>(rest % kFaceCount);
            rest /= kFaceCount;
            row[static_cast<std::size_t>(reel)] = face;
            weight *= odds.numerator[static_cast<std::size_t>(face)];
        }
        visit(row, weight);
    }
}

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
