// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The PAR sheet against a second, plain computation over every row that shares none of the
// tool's enumeration: its own face odds, its own run rule and its own prices.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "par_sheet.h"

namespace vex::par {
namespace {

constexpr std::array<std::uint64_t, 6> kChanceIn72{19, 1, 19, 7, 7, 19};  // faces 0..5
constexpr int kWildFace = 1;

bool isHigh(int face) { return face == 3 || face == 4; }

// Run length from reel 1 with the wild standing in, and the first non-wild face (-1 for all wilds).
std::pair<int, int> runOf(const std::array<int, 5>& row)
{
    int matched = -1;
    int length = 0;
    while (length < 5) {
        const int face = row[static_cast<std::size_t>(length)];
        if (face != kWildFace && matched >= 0 && face != matched) {
            break;
        }
        if (face != kWildFace) {
            matched = face;
        }
        ++length;
    }
    return {length, matched};
}

// An outcome as the pay table names it: the run's length and the class of its matched face,
// 'L'ow, 'H'igh or 'W'ild.
using RunAndClass = std::pair<int, char>;

struct Paid {
    RunAndClass outcome;
    std::int64_t prize;  // 0: nothing paid
};

Paid paidOf(const std::array<int, 5>& row)
{
    const auto [length, matched] = runOf(row);
    if (matched < 0) {
        return {{5, 'W'}, 10000};
    }
    const bool high = isHigh(matched);
    const RunAndClass outcome{length, high ? 'H' : 'L'};
    switch (length) {
    case 2: return {outcome, high ? 0 : 10};
    case 3: return {outcome, high ? 50 : 20};
    case 4: return {outcome, high ? 500 : 100};
    case 5: return {outcome, high ? 2500 : 250};
    default: return {outcome, 0};
    }
}

char letterOf(FaceClass faceClass)
{
    switch (faceClass) {
    case FaceClass::Low: return 'L';
    case FaceClass::High: return 'H';
    case FaceClass::Wild: return 'W';
    }
    return '?';
}

struct BruteForce {
    std::uint64_t denominator = 1;
    std::uint64_t hits = 0;
    std::uint64_t win = 0;
    std::uint64_t winSquared = 0;
    std::map<RunAndClass, std::uint64_t> byOutcome;  // chance numerator
};

BruteForce bruteForce()
{
    BruteForce result;
    for (int reel = 0; reel < 5; ++reel) {
        result.denominator *= 72;
    }
    std::array<int, 5> row{};
    for (row[0] = 0; row[0] < 6; ++row[0])
        for (row[1] = 0; row[1] < 6; ++row[1])
            for (row[2] = 0; row[2] < 6; ++row[2])
                for (row[3] = 0; row[3] < 6; ++row[3])
                    for (row[4] = 0; row[4] < 6; ++row[4]) {
                        std::uint64_t weight = 1;
                        for (const int face : row) {
                            weight *= kChanceIn72[static_cast<std::size_t>(face)];
                        }
                        const Paid paid = paidOf(row);
                        if (paid.prize > 0) {
                            const auto w = static_cast<std::uint64_t>(paid.prize);
                            result.hits += weight;
                            result.win += weight * w;
                            result.winSquared += weight * w * w;
                            result.byOutcome[paid.outcome] += weight;
                        }
                    }
    return result;
}

const ParSheet& sheet()
{
    static const ParSheet computed = computeParSheet();
    return computed;
}

const BruteForce& expected()
{
    static const BruteForce computed = bruteForce();
    return computed;
}

TEST(ParSheet, FaceOddsFoundFromTheDrawAreTheDesignedOnes)
{
    EXPECT_EQ(sheet().faceOdds.denominator, 72U);
    for (std::size_t face = 0; face < kChanceIn72.size(); ++face) {
        SCOPED_TRACE("face " + std::to_string(face));
        EXPECT_EQ(sheet().faceOdds.numerator[face], kChanceIn72[face]);
    }
}

TEST(ParSheet, NoWinIsExactly331In432)
{
    EXPECT_EQ(sheet().noWin(), (Fraction{331, 432}));
    EXPECT_EQ(sheet().noWin().text(), "331/432");
}

TEST(ParSheet, TotalsEqualTheBruteForceOverAllRows)
{
    ASSERT_EQ(sheet().denominator, expected().denominator);
    EXPECT_EQ(sheet().hitNumerator, expected().hits);
    EXPECT_EQ(sheet().winNumerator, expected().win);
    EXPECT_EQ(sheet().winSquaredNumerator, expected().winSquared);
    EXPECT_NEAR(sheet().rtpCredits().value(), 5.47, 0.005);
    EXPECT_EQ(sheet().rtp(), (Fraction{expected().win, expected().denominator * 10}));
}

TEST(ParSheet, EachOutcomeHasTheBruteForceChance)
{
    ASSERT_EQ(sheet().outcomes.size(), expected().byOutcome.size());
    for (const Outcome& outcome : sheet().outcomes) {
        const RunAndClass key{outcome.runLength, letterOf(outcome.faceClass)};
        SCOPED_TRACE(testing::Message() << "run " << key.first << " class " << key.second);
        ASSERT_TRUE(expected().byOutcome.contains(key));
        EXPECT_EQ(outcome.numerator, expected().byOutcome.at(key));
    }
}

// Each paying outcome's chance over 72^5, worked out by hand. A reel shows a given Low face or
// the wild with chance 20/72, a given High face or the wild 8/72, the wild alone 1/72. A run of
// exactly k < 5 reels of face f: the k reels show f or the wild but not wilds alone (a^k - 1 in
// 72^k), and reel k + 1 shows neither (72 - a); five of a kind is a^5 - 1, five wilds 1.
//   two Low      3 x (20^2 - 1) x 52 x 72^2  = 322672896
//   three Low    3 x (20^3 - 1) x 52 x 72    =  89844768
//   three High   2 x (8^3 - 1) x 64 x 72     =   4709376
//   four Low     3 x (20^4 - 1) x 52         =  24959844
//   four High    2 x (8^4 - 1) x 64          =    524160
//   five Low     3 x (20^5 - 1)              =   9599997
//   five High    2 x (8^5 - 1)               =     65534
//   five wilds   1
TEST(ParSheet, OutcomesAreOrderedByKindThenClassAndNamedByTheirProcedure)
{
    struct Row {
        int run;
        char faceClass;
        std::string procedure;
        std::int64_t win;
        std::uint64_t numerator;
    };
    const std::vector<Row> expectedOrder{
        {2, 'L', "TWOOFKIND", 10, 322672896}, {3, 'L', "THREEOFKIND", 20, 89844768},
        {3, 'H', "THREEOFKIND", 50, 4709376}, {4, 'L', "FOUROFKIND", 100, 24959844},
        {4, 'H', "FOUROFKIND", 500, 524160},  {5, 'L', "FIVEOFKIND", 250, 9599997},
        {5, 'H', "FIVEOFKIND", 2500, 65534},  {5, 'W', "FIVEOFKIND", 10000, 1},
    };
    ASSERT_EQ(sheet().denominator, 1934917632U);  // 72^5
    ASSERT_EQ(sheet().outcomes.size(), expectedOrder.size());
    for (std::size_t i = 0; i < expectedOrder.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sheet().outcomes[i].runLength, expectedOrder[i].run);
        EXPECT_EQ(letterOf(sheet().outcomes[i].faceClass), expectedOrder[i].faceClass);
        EXPECT_EQ(sheet().outcomes[i].procedure, expectedOrder[i].procedure);
        EXPECT_EQ(sheet().outcomes[i].win, expectedOrder[i].win);
        EXPECT_EQ(sheet().outcomes[i].numerator, expectedOrder[i].numerator);
    }
}

// From the chances above, over 72^5 = 1934917632:
//   sum of win x chance   = 10581001770 (5.4684 credits a play)
//   sum of win^2 x chance = 1470304389300
//   sigma = sqrt(1470304389300 / 72^5 - (10581001770 / 72^5)^2) / 10 = 2.7018061036 prices
// and the volatility index is sigma times the normal quantile of the band: 1.6448536 for 90 %
// (4.4440756), 1.9599640 for 95 % (5.2954427).
TEST(ParSheet, SpreadOfAPlayIsTheHandWorkedFigure)
{
    EXPECT_EQ(sheet().winNumerator, 10581001770U);
    EXPECT_EQ(sheet().winSquaredNumerator, 1470304389300U);
    EXPECT_NEAR(sheet().sigma(), 2.7018061036, 1e-9);
    EXPECT_NEAR(sheet().volatilityIndex(kZ90), 4.4440756, 1e-6);
    EXPECT_NEAR(sheet().volatilityIndex(kZ95), 5.2954427, 1e-6);
}

}  // namespace
}  // namespace vex::par
