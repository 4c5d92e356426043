// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "play_odds.h"

#include <map>

#include "evaluation.h"
#include "face_odds.h"
#include "pay_schedule.h"

namespace vex {

PlayOdds exactPlayOdds()
{
    const FaceOdds faceOdds = exactFaceOdds();
    PlayOdds odds;
    std::uint64_t rows = 1;
    for (int reel = 0; reel < kReelCount; ++reel) {
        odds.denominator *= faceOdds.denominator;
        rows *= kFaceCount;
    }

    std::map<std::int64_t, std::uint64_t> numeratorOfWin;
    for (std::uint64_t index = 0; index < rows; ++index) {
        // Reel 1 is the most significant digit of the index in base kFaceCount.
        Row row{};
        std::uint64_t weight = 1;
        std::uint64_t rest = index;
        for (int reel = kReelCount - 1; reel >= 0; --reel) {
            const auto face = static_cast<Face>(rest % kFaceCount);
            rest /= kFaceCount;
            row[static_cast<std::size_t>(reel)] = face;
            weight *= faceOdds.numerator[static_cast<std::size_t>(face)];
        }
        if (weight != 0) {
            numeratorOfWin[payoutFor(evaluateRow(row)).win] += weight;
        }
    }
    for (const auto& [win, numerator] : numeratorOfWin) {
        odds.wins.push_back({win, numerator});
    }
    return odds;
}

}  // namespace vex
