// The PAR sheet against a second, plain computation over every row that shares none of the
// tool's enumeration: its own face odds, its own run rule and its own prices.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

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

std::int64_t prizeOf(const std::array<int, 5>& row)
{
    const auto [length, matched] = runOf(row);
    if (matched < 0) {
        return 10000;
    }
    const bool high = isHigh(matched);
    switch (length) {
    case 2: return high ? 0 : 10;
    case 3: return high ? 50 : 20;
    case 4: return high ? 500 : 100;
    case 5: return high ? 2500 : 250;
    default: return 0;
    }
}

struct BruteForce {
    std::uint64_t denominator = 1;
    std::uint64_t hits = 0;
    std::uint64_t win = 0;
    std::uint64_t winSquared = 0;
    std::map<std::int64_t, std::uint64_t> byPrize;  // win -> chance numerator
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
                        const std::int64_t prize = prizeOf(row);
                        if (prize > 0) {
                            const auto w = static_cast<std::uint64_t>(prize);
                            result.hits += weight;
                            result.win += weight * w;
                            result.winSquared += weight * w * w;
                            result.byPrize[prize] += weight;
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

TEST(ParSheet, EachPrizeHasTheBruteForceChance)
{
    // Five wilds are the only way to 10000, so each win amount names one outcome.
    ASSERT_EQ(sheet().outcomes.size(), expected().byPrize.size());
    for (const Outcome& outcome : sheet().outcomes) {
        SCOPED_TRACE(std::string(outcome.procedure) + " win " + std::to_string(outcome.Win));
        ASSERT_TRUE(expected().byPrize.count(outcome.Win));
        EXPECT_EQ(outcome.numerator, expected().byPrize.at(outcome.Win));
    }
}

TEST(ParSheet, SpreadFiguresFollowFromTheBruteForceMoments)
{
    const double mean = static_cast<double>(expected().win) / static_cast<double>(expected().denominator);
    const double meanSquare = static_cast<double>(expected().winSquared) / static_cast<double>(expected().denominator);
    const double sigma = std::sqrt(meanSquare - mean * mean) / 10;
    EXPECT_NEAR(sheet().sigma(), sigma, 1e-9);
    EXPECT_NEAR(sheet().volatilityIndex(kZ90), 1.644854 * sigma, 1e-5);
    EXPECT_NEAR(sheet().volatilityIndex(kZ95), 1.959964 * sigma, 1e-5);
}

TEST(ParSheet, OutcomesAreOrderedByKindThenClassAndNamedByTheirProcedure)
{
    const std::vector<std::pair<std::string, std::int64_t>> expectedOrder{
        {"TWOOFKIND", 10},   {"THREEOFKIND", 20},  {"THREEOFKIND", 50},  {"FOUROFKIND", 100},
        {"FOUROFKIND", 500}, {"FIVEOFKIND", 250},  {"FIVEOFKIND", 2500}, {"FIVEOFKIND", 10000},
    };
    ASSERT_EQ(sheet().outcomes.size(), expectedOrder.size());
    for (std::size_t i = 0; i < expectedOrder.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sheet().outcomes[i].procedure, expectedOrder[i].first);
        EXPECT_EQ(sheet().outcomes[i].Win, expectedOrder[i].second);
    }
}

}  // namespace
}  // namespace vex::par
