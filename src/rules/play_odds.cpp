// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "play_odds.h"

#include <map>

#include "pay_schedule.h"

namespace vex {

// Adds up the weights of the rows in a map keyed by win, whose sorted, unique keys then give the
// list its order.
PlayOdds exactPlayOdds()
{
    const FaceOdds faceOdds = exactFaceOdds();
    PlayOdds odds;
    for (int reel = 0; reel < kReelCount; ++reel) {
        odds.denominator *= faceOdds.denominator;
    }
    std::map<std::int64_t, std::uint64_t> numeratorOfWin;
    forEveryWeightedRow(faceOdds, [&](const Row& row, std::uint64_t weight) {
        // Adding even a zero weight would create the map entry and so list a win that cannot
        // happen.
        if (weight != 0) {
            numeratorOfWin[payoutFor(evaluateRow(row)).win] += weight;
        }
    });
    for (const auto& [win, numerator] : numeratorOfWin) {
        odds.wins.push_back({win, numerator});
    }
    return odds;
}

}  // namespace vex
