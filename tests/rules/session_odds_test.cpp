// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// One play's exact outcomes and the range of a session's return, against figures worked out by
// hand from the draw's odds (a Low face 19/72, a High face 7/72, the wild 1/72) and against
// convolutions of those outcomes written apart from the game's code.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rules/play_odds.h"
#include "rules/price.h"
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
    for (const auto method : {&sessionReturnRange, &exactSessionReturnRange, &skewCorrectedSessionReturnRange}) {
        for (const std::int64_t plays : {std::int64_t{0}, std::int64_t{-1}}) {
            SCOPED_TRACE(plays);
            const ReturnRange range = method(plays);
            EXPECT_EQ(range.lowPercent, 0.0);
            EXPECT_EQ(range.highPercent, 0.0);
        }
    }
}

// Percent of the credits played that a total win of `credits` makes in a session of `plays`.
double percentOf(std::int64_t credits, std::int64_t plays)
{
    return 100.0 * static_cast<double>(credits) / static_cast<double>(plays * kPriceOfPlay);
}

// The 2.5th and 97.5th percentiles of the total win, in credits, of every session of up to
// `longest` plays, from the whole distribution of the total with one play added at a time.
struct NaivePercentiles {
    std::int64_t lowCredits;
    std::int64_t highCredits;
};

std::vector<NaivePercentiles> naivePercentiles(int longest)
{
    // Totals in prices: every win is a whole number of them.
    struct Outcome {
        std::size_t prices;
        double chance;
    };
    const PlayOdds odds = exactPlayOdds();
    std::vector<Outcome> outcomes;
    for (const WinChance& win : odds.wins) {
        EXPECT_EQ(win.win % kPriceOfPlay, 0);
        outcomes.push_back({static_cast<std::size_t>(win.win / kPriceOfPlay),
                            static_cast<double>(win.numerator) / static_cast<double>(odds.denominator)});
    }
    std::vector<double> chance{1.0};
    std::vector<NaivePercentiles> byPlays{{0, 0}};
    for (int plays = 1; plays <= longest; ++plays) {
        std::vector<double> next(chance.size() + outcomes.back().prices);
        for (const Outcome& outcome : outcomes) {
            for (std::size_t total = 0; total < chance.size(); ++total) {
                next[total + outcome.prices] += outcome.chance * chance[total];
            }
        }
        chance = std::move(next);
        std::array<std::int64_t, 2> percentiles{};
        const std::array<double, 2> levels{0.025, 0.975};
        double below = 0;
        std::size_t total = 0;
        for (std::size_t level = 0; level < levels.size(); ++level) {
            while (below + chance[total] < levels[level]) {
                below += chance[total++];
            }
            percentiles[level] = static_cast<std::int64_t>(total) * kPriceOfPlay;
        }
        byPlays.push_back({percentiles[0], percentiles[1]});
    }
    return byPlays;
}

TEST(SessionOdds, ShortSessionsTakeThePercentilesOfTheWholeDistribution)
{
    const std::vector<NaivePercentiles> naive = naivePercentiles(50);
    for (std::int64_t plays = 3; plays <= 50; ++plays) {
        SCOPED_TRACE(plays);
        const ReturnRange range = sessionReturnRange(plays);
        const NaivePercentiles& expected = naive[static_cast<std::size_t>(plays)];
        EXPECT_NEAR(range.lowPercent, percentOf(expected.lowCredits, plays), 1e-9);
        EXPECT_NEAR(range.highPercent, percentOf(expected.highCredits, plays), 1e-9);
    }
}

// The exact percentiles of a plain step-by-step convolution written apart from the game's code
// (in C, one play at a time, from the chances over 72^5 above), run once up to a million plays.
// It left out the totals more than 10 standard deviations below the mean or 14 (and two top wins)
// above, summed what it left out, 4.5e-19 in all, and found no percentile that so little could
// move. In percent of the credits played: 49.40 to 60.92 at 8,500 plays, 51.145 to 58.64 at
// 20,000, 53.051 to 56.401 at 100,000 and 54.1591 to 55.2182 at a million.
struct ExactRange {
    std::int64_t plays;
    std::int64_t lowCredits;
    std::int64_t highCredits;
};

void PrintTo(const ExactRange& row, std::ostream* out) { *out << row.plays << " plays"; }

class LongSession : public ::testing::TestWithParam<ExactRange> {};

// Exact below the switch to the skew-corrected range; from there on at most a total of one price
// (10 credits) off, a hundredth of a point at 10,000 plays and less beyond.
TEST_P(LongSession, RangeIsTheExactOne)
{
    const ExactRange& row = GetParam();
    const ReturnRange range = sessionReturnRange(row.plays);
    const double tolerance = row.plays < kSkewCorrectedRangeFromPlays ? 1e-9 : percentOf(kPriceOfPlay, row.plays);
    EXPECT_NEAR(range.lowPercent, percentOf(row.lowCredits, row.plays), tolerance);
    EXPECT_NEAR(range.highPercent, percentOf(row.highCredits, row.plays), tolerance);
    EXPECT_LE(tolerance, 0.01);
}

INSTANTIATE_TEST_SUITE_P(SessionOdds, LongSession,
                         ::testing::Values(ExactRange{8'500, 41'990, 51'780}, ExactRange{20'000, 102'290, 117'280},
                                           ExactRange{100'000, 530'510, 564'010},
                                           ExactRange{1'000'000, 5'415'910, 5'521'820}),
                         [](const auto& row) { return std::to_string(row.param.plays) + "Plays"; });

// From the switch on, the skew-corrected range lies within a total of one price of the exact
// one at both ends, a margin that shrinks as 1 / plays.
TEST(SessionOdds, SkewCorrectedRangeAgreesWithTheExactOneFromTheSwitchOn)
{
    for (const std::int64_t plays :
         {kSkewCorrectedRangeFromPlays, kSkewCorrectedRangeFromPlays + 1, kSkewCorrectedRangeFromPlays + 37,
          2 * kSkewCorrectedRangeFromPlays, 5 * kSkewCorrectedRangeFromPlays, std::int64_t{2'000'000}}) {
        SCOPED_TRACE(plays);
        const ReturnRange exact = exactSessionReturnRange(plays);
        const ReturnRange corrected = skewCorrectedSessionReturnRange(plays);
        EXPECT_NEAR(corrected.lowPercent, exact.lowPercent, percentOf(kPriceOfPlay, plays));
        EXPECT_NEAR(corrected.highPercent, exact.highPercent, percentOf(kPriceOfPlay, plays));
        const ReturnRange chosen = sessionReturnRange(plays);
        EXPECT_EQ(chosen.lowPercent, corrected.lowPercent);
        EXPECT_EQ(chosen.highPercent, corrected.highPercent);
    }
}

// One more play adds 0.55 prices to the mean total and about 0.03 to the reach of each
// percentile, so from one length to the next each end's total rises by nothing or by one price,
// as it does throughout the exact range from 1,000 plays to a million. Around the switch, and
// around 8,500 plays, where the normal range lies 40 prices below the exact one.
TEST(SessionOdds, RangeMovesByAtMostOnePricePerPlayAroundTheSwitch)
{
    for (const std::int64_t middle : {std::int64_t{8'500}, kSkewCorrectedRangeFromPlays}) {
        auto creditsAt = [](std::int64_t plays) {
            const ReturnRange range = sessionReturnRange(plays);
            const double played = static_cast<double>(plays * kPriceOfPlay);
            return std::array{std::llround(range.lowPercent / 100.0 * played),
                              std::llround(range.highPercent / 100.0 * played)};
        };
        auto before = creditsAt(middle - 20);
        for (std::int64_t plays = middle - 19; plays <= middle + 20; ++plays) {
            SCOPED_TRACE(plays);
            const auto now = creditsAt(plays);
            for (std::size_t end = 0; end < now.size(); ++end) {
                const long long rise = now[end] - before[end];
                EXPECT_TRUE(rise == 0 || rise == kPriceOfPlay) << "end " << end << " rose by " << rise << " credits";
            }
            before = now;
        }
    }
}

// Far out the skew of the prizes only moves the normal range: up at both ends by
// (z^2 - 1) / 6 times the third cumulant over the variance, 42 prices at any length (4.2e-5
// points at a hundred million plays), while the terms after it fall below a tenth of a price.
// The play's mean 54.684507469514855 %, standard deviation 2.70180610364665 prices (the PAR
// sheet's) and third cumulant 642.709847572781 cubed prices are worked out from the chances over
// 72^5 in exact fractions.
TEST(SessionOdds, LongestSessionsTakeTheNormalRangeMovedUpByTheSkew)
{
    constexpr double kMeanPercent = 54.684507469514855;
    constexpr double kSd = 2.70180610364665;
    constexpr double kThirdCumulant = 642.709847572781;
    for (const std::int64_t plays :
         {std::int64_t{100'000'000}, std::int64_t{10'000'000'000}, std::int64_t{1'000'000'000'000}}) {
        SCOPED_TRACE(plays);
        const auto n = static_cast<double>(plays);
        const double spread = 100.0 * kZ95 * kSd / std::sqrt(n);
        const double skew = 100.0 * (kZ95 * kZ95 - 1) / 6 * kThirdCumulant / (kSd * kSd) / n;
        const ReturnRange range = sessionReturnRange(plays);
        EXPECT_NEAR(range.lowPercent, kMeanPercent - spread + skew, percentOf(kPriceOfPlay, plays));
        EXPECT_NEAR(range.highPercent, kMeanPercent + spread + skew, percentOf(kPriceOfPlay, plays));
    }
}

TEST(SessionOdds, ShorterSessionsTakeTheExactRange)
{
    for (const std::int64_t plays : {std::int64_t{1000}, std::int64_t{8'500}, kSkewCorrectedRangeFromPlays - 1}) {
        SCOPED_TRACE(plays);
        const ReturnRange chosen = sessionReturnRange(plays);
        const ReturnRange exact = exactSessionReturnRange(plays);
        EXPECT_EQ(chosen.lowPercent, exact.lowPercent);
        EXPECT_EQ(chosen.highPercent, exact.highPercent);
    }
}

}  // namespace
}  // namespace vex
