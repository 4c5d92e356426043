// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The odds of the game worked out exactly: the draw's probabilities from its own branches,
// then every one of the 6^5 rows weighted by them, in whole numbers over 72^5.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "replay_generator.h"
#include "rules/draw.h"
#include "rules/evaluation.h"
#include "rules/pay_schedule.h"

namespace vex {
namespace {

using test::ReplayGenerator;

struct DrawOdds {
    std::array<std::int64_t, kFaceCount> facePer216{};
    std::array<std::int64_t, 4> valuesTakenPer216{};  // index: how many values the draw took
};

// The draw reads at most three values, each falling in one of six equally likely sixths, so
// every path through it is a prefix of one of the 216 triples of sixths.
DrawOdds enumerateDraw()
{
    DrawOdds odds;
    for (int first = 0; first < kFaceCount; ++first) {
        for (int second = 0; second < kFaceCount; ++second) {
            for (int third = 0; third < kFaceCount; ++third) {
                ReplayGenerator next = ReplayGenerator::ofSixths({first, second, third});
                const Face face = drawFace(next);
                ++odds.facePer216[static_cast<std::size_t>(face)];
                ++odds.valuesTakenPer216[next.taken()];
            }
        }
    }
    return odds;
}

TEST(DrawOdds, BranchesGiveTheDocumentedProbabilities)
{
    const DrawOdds odds = enumerateDraw();
    // 19/72, 1/72, 19/72, 7/72, 7/72, 19/72 for faces 0 to 5, written over 216.
    EXPECT_EQ(odds.facePer216, (std::array<std::int64_t, kFaceCount>{57, 3, 57, 21, 21, 57}));
    // One value taken with probability 1/2, two with 5/12, three with 1/12.
    EXPECT_EQ(odds.valuesTakenPer216, (std::array<std::int64_t, 4>{0, 108, 90, 18}));
}

struct ReferenceRun {
    int length;
    Face matchedFace;
};

// Written apart from the game's evaluation: try every face as the one the run stands for,
// count how far from reel 1 each reel shows it or the wild, and keep the longest.
ReferenceRun referenceRun(const Row& row)
{
    ReferenceRun best{0, kWild};
    for (Face candidate = 0; candidate < kFaceCount; ++candidate) {
        if (candidate == kWild) {
            continue;
        }
        const auto stop = std::ranges::find_if(row, [&](Face f) { return f != candidate && f != kWild; });
        const int length = static_cast<int>(stop - row.begin());
        if (length > best.length) {
            best = {length, candidate};
        }
    }
    // Only five wilds tie every candidate at full length; that run stands for the wild itself.
    if (std::ranges::all_of(row, [](Face f) { return f == kWild; })) {
        best.matchedFace = kWild;
    }
    return best;
}

template <typename Visit>
void forEveryRow(Visit visit)
{
    Row row{};
    for (int i = 0; i < 7776; ++i) {
        int rest = i;
        for (Face& face : row) {
            face = static_cast<Face>(rest % kFaceCount);
            rest /= kFaceCount;
        }
        visit(row);
    }
}

TEST(RowOdds, EveryRowEvaluatesAsTheReferenceRun)
{
    forEveryRow([](const Row& row) {
        const ReferenceRun expected = referenceRun(row);
        const RowResult result = evaluateRow(row);
        SCOPED_TRACE(::testing::PrintToString(row));
        EXPECT_EQ(result.runLength, expected.length);
        EXPECT_EQ(result.matchedFace, expected.matchedFace);
    });
}

TEST(RowOdds, NoWinAndExpectedWinOverAllRowsWeightedByTheDraw)
{
    const DrawOdds odds = enumerateDraw();
    std::array<std::int64_t, kFaceCount> per72{};
    for (std::size_t face = 0; face < per72.size(); ++face) {
        ASSERT_EQ(odds.facePer216[face] % 3, 0);
        per72[face] = odds.facePer216[face] / 3;
    }
    constexpr std::int64_t kAllPlays = 72LL * 72 * 72 * 72 * 72;

    std::int64_t total = 0;
    std::int64_t noRun = 0;
    std::int64_t noWin = 0;
    std::int64_t winTimesWeight = 0;
    forEveryRow([&](const Row& row) {
        std::int64_t weight = 1;
        for (const Face face : row) {
            weight *= per72[static_cast<std::size_t>(face)];
        }
        const RowResult result = evaluateRow(row);
        const Payout payout = payoutFor(result);
        total += weight;
        noRun += result.runLength == 1 ? weight : 0;
        noWin += payout.win == 0 ? weight : 0;
        winTimesWeight += payout.win * weight;
    });

    EXPECT_EQ(total, kAllPlays);
    EXPECT_EQ(noRun * 1296, 965 * kAllPlays) << "no run from reel 1 in 965/1296 of all plays";
    EXPECT_EQ(noWin * 432, 331 * kAllPlays) << "no win in 331/432 of all plays";
    // The expected win per play, winTimesWeight / 72^5, rounds to 5.47 credits.
    EXPECT_GE(winTimesWeight * 1000, 5465 * kAllPlays);
    EXPECT_LT(winTimesWeight * 1000, 5475 * kAllPlays);
}

}  // namespace
}  // namespace vex
