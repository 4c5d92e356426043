// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

#include "replay_generator.h"
#include "rules/draw.h"

namespace vex {
namespace {

using test::ReplayGenerator;
using test::uOfSixth;

// One path through the draw. The rows fix these rules: a first value in sixth 0, 2 or 5 is final;
// sixth 1 (the wild), 3 or 4 draws again; a second value is final unless it is the wild; a third
// value stands whatever it is. So sixths 4, 1, 3 end on face 3 after three values.
struct DrawCase {
    const char* name;
    std::vector<double> values;  // what the generator hands out, in order
    Face face;
    // Checked beside the face because a face alone does not tell which path led to it: face 5
    // comes after one value in one row and after two in another.
    std::size_t valuesTaken;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrawCase; failures then show the row's name.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class DrawSequence : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawSequence, ReturnsTheFaceAfterTakingExactlyTheValuesItNeeds)
{
    const DrawCase& c = GetParam();
    ReplayGenerator next(c.values);
    EXPECT_EQ(drawFace(next), c.face);
    EXPECT_EQ(next.taken(), c.valuesTaken);
}

// Each case hands out one value more than the draw should take, so an extra redraw shows.
INSTANTIATE_TEST_SUITE_P(
    Draw, DrawSequence,
    ::testing::Values(
        DrawCase{"FirstLow0IsFinal", {uOfSixth(0), uOfSixth(3)}, 0, 1},
        DrawCase{"FirstLow2IsFinal", {uOfSixth(2), uOfSixth(3)}, 2, 1},
        DrawCase{"FirstLow5IsFinal", {uOfSixth(5), uOfSixth(1)}, 5, 1},
        DrawCase{"HighThenHighIsNotDrawnAgain", {uOfSixth(3), uOfSixth(4), uOfSixth(0)}, 4, 2},
        DrawCase{"WildThenLow", {uOfSixth(1), uOfSixth(2), uOfSixth(0)}, 2, 2},
        DrawCase{"HighThenWildThenHigh", {uOfSixth(4), uOfSixth(1), uOfSixth(3), uOfSixth(0)}, 3, 3},
        DrawCase{"ThreeWildsGiveTheWild", {uOfSixth(1), uOfSixth(1), uOfSixth(1), uOfSixth(0)}, 1, 3},
        DrawCase{"ZeroGivesFace0", {0.0, uOfSixth(3)}, 0, 1},
        DrawCase{"LargestValueBelowOneGivesFace5", {std::nextafter(1.0, 0.0), uOfSixth(3)}, 5, 1},
        DrawCase{"LargestValueBelowOneOnTheRedraw", {uOfSixth(3), std::nextafter(1.0, 0.0), uOfSixth(0)}, 5, 2}),
    [](const ::testing::TestParamInfo<DrawCase>& row) { return row.param.name; });

// Written out apart from the faces table: face 0 sits in slot 6, every other face in the slot
// of its own number, and a number outside 1..6 is no slot.
TEST(Slots, EachSlotShowsOneFaceAndOtherNumbersShowNone)
{
    const struct {
        int slot;
        std::optional<Face> face;
    } rows[] = {{0, std::nullopt}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 0}, {7, std::nullopt},
                {-1, std::nullopt}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slot);
        EXPECT_EQ(faceOfSlot(row.slot), row.face);
        // The way back from face to slot exists only for real slots, and reading an empty optional
        // would be undefined.
        if (row.face) {
            EXPECT_EQ(slotOf(*row.face), row.slot);
        }
    }
}

TEST(Draw, OnePlayTakesTheTenValuesReelByReel)
{
    // Split by reel, the sixths read 3 0 | 2 | 1 1 5 | 0 | 4 1 1, which gives the faces and the
    // counts 2 + 1 + 3 + 1 + 3 = 10 below.
    ReplayGenerator next = ReplayGenerator::ofSixths({3, 0, 2, 1, 1, 5, 0, 4, 1, 1});
    const std::array<Face, 5> faces{0, 2, 5, 0, 1};
    const std::array<std::size_t, 5> taken{2, 1, 3, 1, 3};
    for (std::size_t reel = 0; reel < faces.size(); ++reel) {
        SCOPED_TRACE(::testing::Message() << "reel " << reel + 1);
        // taken() runs on across the reels, so each reel's share is the difference around its own
        // draw.
        const std::size_t before = next.taken();
        EXPECT_EQ(drawFace(next), faces[reel]);
        EXPECT_EQ(next.taken() - before, taken[reel]);
    }
    EXPECT_EQ(next.left(), 0u);
}

TEST(Draw, SeededGeneratorFrequenciesMatchTheBias)
{
    // The product with the largest share, 19,000,000, is computed in int before the division by
    // 72.0; far more draws would overflow it.
    constexpr int kDraws = 1'000'000;
    // Out of 72: faces 0 to 5.
    constexpr std::array<int, kFaceCount> kPer72{19, 1, 19, 7, 7, 19};
    // Chi-square with 5 degrees of freedom exceeds this with probability 0.001.
    constexpr double kCritical = 20.515;

    // A fixed seed makes the counts the same on every run, so the test cannot fail by chance now
    // and then.
    SeededGenerator generator(4321.0);
    std::array<int, kFaceCount> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const Face face = drawFace(generator);
        // These stop the test before a face out of range becomes an index into counts.
        ASSERT_GE(face, 0);
        ASSERT_LT(face, kFaceCount);
        ++counts[static_cast<std::size_t>(face)];
    }
    double chiSquare = 0.0;
    for (std::size_t face = 0; face < counts.size(); ++face) {
        // The rarest face, the wild, is still expected about 13,889 times, enough for the
        // chi-square approximation to hold.
        const double expected = kDraws * kPer72[face] / 72.0;
        const double deviation = counts[face] - expected;
        chiSquare += deviation * deviation / expected;
    }
    EXPECT_LT(chiSquare, kCritical) << "counts of faces 0..5: " << ::testing::PrintToString(counts);
}

// Takes the generator by reference and moves it on, so a second call continues the sequence where
// the first stopped.
std::vector<double> firstValues(SeededGenerator& generator, int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(generator());
    }
    return values;
}

TEST(SeededGenerator, SameSeedReplaysTheGameAndOtherSeedsDoNot)
{
    SeededGenerator a(1234.0);
    SeededGenerator b(1234.0);
    const std::vector<double> game = firstValues(a, 20);
    EXPECT_EQ(firstValues(b, 20), game);

    // 1234.001 shows that the fraction of a seed counts too, not just its whole part.
    for (const double other : {1234.001, 1235.0, 0.0}) {
        SCOPED_TRACE(other);
        SeededGenerator c(other);
        EXPECT_NE(firstValues(c, 20), game);
    }

    // By now this generator is 20 values in, so only a real restart can bring the first 20 back.
    a.seed(1234.0);
    EXPECT_EQ(firstValues(a, 20), game) << "seeding again restarts the sequence";
}

TEST(SeededGenerator, SeedNumberIsTheFractionOfTheDayTimesTenThousand)
{
    struct Case {
        double seconds;
        double seed;
    };
    // Noon is 43,200 of 86,400 seconds, half the day, hence 5000.
    for (const Case c : {Case{0.0, 0.0}, Case{43'200.0, 5000.0}, Case{21'600.0, 2500.0}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_DOUBLE_EQ(seedNumberForTimeOfDay(c.seconds), c.seed);
    }
    // One millisecond before midnight the seed is about 9999.9999: close to 10000 but never
    // reaching it.
    const double lastMillisecond = seedNumberForTimeOfDay(86'399.999);
    EXPECT_LT(lastMillisecond, 10000.0);
    EXPECT_GT(lastMillisecond, 9999.99);
}

}  // namespace
}  // namespace vex
