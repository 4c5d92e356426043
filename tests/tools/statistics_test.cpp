// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <gtest/gtest.h>

#include "par_sheet.h"
#include "statistics.h"

namespace vex::par {
namespace {

// A row says that a chi-square variable with degreesOfFreedom degrees exceeds chiSquare with
// chance tail. The first two numbers go into chiSquareSurvival, and the third is what it must
// return.
struct Quantile {
    double chiSquare;
    int degreesOfFreedom;
    double tail;
};

// Critical values from the standard chi-square tables.
class ChiSquareSurvival : public ::testing::TestWithParam<Quantile> {};

TEST_P(ChiSquareSurvival, MatchesTheTables)
{
    const Quantile q = GetParam();
    // The critical values are rounded to six decimals, so the tail they give differs a little from
    // the round figure.
    EXPECT_NEAR(chiSquareSurvival(q.chiSquare, q.degreesOfFreedom), q.tail, 2e-5);
}

// The row at 0.0 is the lower edge: the whole distribution lies above it, so the tail is 1.
INSTANTIATE_TEST_SUITE_P(Tables, ChiSquareSurvival,
                         ::testing::Values(Quantile{3.841459, 1, 0.05}, Quantile{9.210340, 2, 0.01},
                                           Quantile{11.344867, 3, 0.01}, Quantile{13.276704, 4, 0.01},
                                           Quantile{15.086272, 5, 0.01}, Quantile{11.070498, 5, 0.05},
                                           Quantile{4.351460, 5, 0.50}, Quantile{0.0, 5, 1.0}),
                         [](const auto& row) {
                             // The cast drops any fraction of a percent, and GoogleTest rejects
                             // duplicate names: 0.05 with 5 degrees gives df5_tail5, and a tail of
                             // 0.055 would give it again.
                             return "df" + std::to_string(row.param.degreesOfFreedom) + "_tail" +
                                    std::to_string(static_cast<int>(row.param.tail * 100));
                         });

// Fills in the face counts alone; the other fields stay as SimulationResult sets them up.
SimulationResult countsOf(std::array<std::uint64_t, kFaceCount> counts)
{
    SimulationResult result;
    result.faceCounts = counts;
    return result;
}

TEST(FaceChiSquare, AcceptsCountsInTheDrawsProportions)
{
    const FaceTest test =
        faceChiSquare(countsOf({190'000, 10'000, 190'000, 70'000, 70'000, 190'000}), computeParSheet());
    // The counts add up to 720,000 in the ratio 19:1:19:7:7:19, so each equals its expected count
    // and adds nothing to the sum.
    EXPECT_NEAR(test.chiSquare, 0.0, 1e-9);
    EXPECT_EQ(test.degreesOfFreedom, 5);
    EXPECT_TRUE(test.consistent);
}

TEST(FaceChiSquare, RejectsAnUnbiasedDraw)
{
    // What a draw without the redraws would give: every face equally often.
    const FaceTest test =
        faceChiSquare(countsOf({100'000, 100'000, 100'000, 100'000, 100'000, 100'000}), computeParSheet());
    // The rarest face should come up once in 72, about 8,333 times in these 600,000; its 100,000
    // alone add about a million to chi-square.
    EXPECT_FALSE(test.consistent);
    EXPECT_LT(test.pValue, 0.01);
}

}  // namespace
}  // namespace vex::par
