// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// One play's exact outcomes and the range of a session's return, against figures worked out by
// hand from the draw's odds: a Low face 19/72, a High face 7/72, the wild 1/72.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "rules/play_odds.h"
#include "rules/session_odds.h"
#include "rules/session_ranges.h"

namespace vex {
namespace {

// A run of exactly k reels on a face of chance p, with the wild w = 1/72 standing in and
// r = p + w: the first k reels show the face or the wild but not only the wild, and reel k + 1
// neither, (r^k - w^k)(1 - r); five reels have no reel after them. Over 72^5, with r = 20/72 for
// each of the three Low faces and r = 8/72 for each of the two High ones:
//   two Low       3 (20^2 - 1) 52 72^2          pays 10
//   three Low     3 (20^3 - 1) 52 72            pays 20
//   three High    2 (8^3 - 1) 64 72             pays 50
//   four Low      3 (20^4 - 1) 52               pays 100
//   five Low      3 (20^5 - 1)                  pays 250
//   four High     2 (8^4 - 1) 64                pays 500
//   five High     2 (8^5 - 1)                   pays 2500
//   five wilds    1                             pays 10000
// and no win 331/432 of 72^5 (two High, or no run).
TEST(PlayOdds, EveryWinHasTheChanceWorkedOutByHand)
{
    constexpr std::uint64_t kDenominator = 1'934'917'632;  // 72^5
    const std::vector<WinChance> expected{
        {0, kDenominator / 432 * 331},
        {10, 3 * (20 * 20 - 1) * 52 * 72 * 72},
        {20, 3 * (20 * 20 * 20 - 1) * 52 * 72},
        {50, 2 * (8 * 8 * 8 - 1) * 64 * 72},
        {100, 3 * (20 * 20 * 20 * 20 - 1) * 52},
        {250, 3 * (20 * 20 * 20 * 20 * 20 - 1)},
        {500, 2 * (8 * 8 * 8 * 8 - 1) * 64},
        {2500, 2 * (8 * 8 * 8 * 8 * 8 - 1)},
        {10000, 1},
    };
    const PlayOdds odds = exactPlayOdds();
    EXPECT_EQ(odds.denominator, kDenominator);
    ASSERT_EQ(odds.wins.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].win);
        EXPECT_EQ(odds.wins[i].win, expected[i].win);
        EXPECT_EQ(odds.wins[i].numerator, expected[i].numerator);
    }
}

TEST(SessionOdds, LongRunReturnIsTheParSheetFigure)
{
    // vexhollow-par: 8817501475/161243136 of the credits played, 54.6845 %.
    EXPECT_NEAR(longRunReturnPercent(), 54.684507469514855, 1e-12);
}

struct HandWorkedRange {
    const char* name;
    std::int64_t plays;
    double lowPercent;
    double highPercent;
};

void PrintTo(const HandWorkedRange& row, std::ostream* out) { *out << row.plays << " plays"; }

class ShortSession : public ::testing::TestWithParam<HandWorkedRange> {};

// A percentile of the discrete total is the smallest x with P(total <= x) >= p. From the chances
// above, one play: P(0) = 0.766204, P(10) = 0.166763, P(20) = 0.046433, P(50) = 0.002434,
// P(100) = 0.012900.
//   1 play:  P(win <= 0) >= 0.025, so the low end is 0 %. P(win <= 10) = 0.932967 < 0.975 and
//            P(win <= 20) = 0.979400, so the high end is 20 of 10 credits, 200 %.
//   2 plays: P(total <= 0) = 0.766204^2 = 0.587068, so 0 %. Totals up to 90 are every pair of
//            0, 10, 20, 50 but 50 + 50: (0.981834)^2 - 0.002434^2 = 0.963992 < 0.975; a total of
//            100 is 50 + 50 or 0 + 100: + 0.002434^2 + 2 (0.766204)(0.012900) = 0.983766, so
//            the high end is 100 of 20 credits, 500 %.
TEST_P(ShortSession, RangeIsTheOneWorkedOutByHand)
{
    const ReturnRange range = sessionReturnRange(GetParam().plays);
    EXPECT_NEAR(range.lowPercent, GetParam().lowPercent, 1e-9);
    EXPECT_NEAR(range.highPercent, GetParam().highPercent, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(SessionOdds, ShortSession,
                         ::testing::Values(HandWorkedRange{"OnePlay", 1, 0.0, 200.0},
                                           HandWorkedRange{"TwoPlays", 2, 0.0, 500.0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SessionOdds, NoPlaysGiveAnEmptyRange)
{
    for (const std::int64_t plays : {std::int64_t{0}, std::int64_t{-1}}) {
        SCOPED_TRACE(plays);
        const ReturnRange range = sessionReturnRange(plays);
        EXPECT_EQ(range.lowPercent, 0.0);
        EXPECT_EQ(range.highPercent, 0.0);
    }
}

// Where the normal range takes over, and beyond, it lies within half a point of the exact one at
// both ends.
TEST(SessionOdds, NormalRangeTakesOverWhereItAgreesWithTheExactOne)
{
    for (const std::int64_t plays :
         {kNormalRangeFromPlays, kNormalRangeFromPlays + 1, kNormalRangeFromPlays + 37, std::int64_t{10'000},
          std::int64_t{20'000}, std::int64_t{50'000}, std::int64_t{100'000}, std::int64_t{200'000}}) {
        SCOPED_TRACE(plays);
        const ReturnRange exact = exactSessionReturnRange(plays);
        const ReturnRange normal = normalSessionReturnRange(plays);
        EXPECT_NEAR(normal.lowPercent, exact.lowPercent, 0.5);
        EXPECT_NEAR(normal.highPercent, exact.highPercent, 0.5);
        const ReturnRange chosen = sessionReturnRange(plays);
        EXPECT_EQ(chosen.lowPercent, normal.lowPercent);
        EXPECT_EQ(chosen.highPercent, normal.highPercent);
    }
}

// 1.959964 standard deviations of a play (2.7018061 prices, the PAR sheet's) over sqrt(n)
// either side of 54.684507 %.
TEST(SessionOdds, NormalRangeIsTheMeanAndSpreadOfThePlay)
{
    struct Row {
        std::int64_t plays;
        double low;
        double high;
    };
    for (const Row& row :
         {Row{10'000, 49.38906, 59.97995}, Row{1'000'000, 54.15496, 55.21405}, Row{100'000'000, 54.63155, 54.73746}}) {
        SCOPED_TRACE(row.plays);
        const ReturnRange range = sessionReturnRange(row.plays);
        EXPECT_NEAR(range.lowPercent, row.low, 1e-5);
        EXPECT_NEAR(range.highPercent, row.high, 1e-5);
    }
}

// Below the switch the long tail of the prizes shows: the normal range of 1,000 plays is more
// than 4 points short of the exact one's high end.
TEST(SessionOdds, ShorterSessionsTakeTheExactRange)
{
    for (const std::int64_t plays : {std::int64_t{1000}, kNormalRangeFromPlays - 1}) {
        SCOPED_TRACE(plays);
        const ReturnRange chosen = sessionReturnRange(plays);
        const ReturnRange exact = exactSessionReturnRange(plays);
        EXPECT_EQ(chosen.lowPercent, exact.lowPercent);
        EXPECT_EQ(chosen.highPercent, exact.highPercent);
    }
    EXPECT_GT(exactSessionReturnRange(1000).highPercent - normalSessionReturnRange(1000).highPercent, 4.0);
}

}  // namespace
}  // namespace vex
