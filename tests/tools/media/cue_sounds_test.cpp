// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "cue_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "wave_file.h"

namespace vex::media {
namespace {

// Holds each cue's samples to the same rules: a length within its range, a fixed peak, a quiet
// last sample and identical output from repeated calls. The table below gives the name, maker and
// limits of each cue, and every parameterised test calls the maker afresh. A separate test
// compares the lengths of the three jingles.
struct CueCase {
    std::string name;
    Sound (*make)();
    double shortestSeconds;
    double longestSeconds;
};

void PrintTo(const CueCase& cue, std::ostream* os) { *os << cue.name; }

double secondsOf(const Sound& sound) { return static_cast<double>(sound.size()) / kSampleRate; }

// Takes absolute values, so a negative swing counts too. An empty sound gives 0, which fails the
// lower limit of the loudness test.
float peakOf(const Sound& sound)
{
    float peak = 0.0F;
    for (const float sample : sound) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

class CueSound : public testing::TestWithParam<CueCase> {};

TEST_P(CueSound, LastsItsIntendedTime)
{
    const Sound sound = GetParam().make();
    EXPECT_GE(secondsOf(sound), GetParam().shortestSeconds);
    EXPECT_LE(secondsOf(sound), GetParam().longestSeconds);
}

TEST_P(CueSound, IsLoudButNeverClips)
{
    // About -1 dBFS.
    const float peak = peakOf(GetParam().make());
    EXPECT_LE(peak, 0.89F + 1e-4F);
    EXPECT_GE(peak, 0.89F - 1e-4F);
}

TEST_P(CueSound, EndsInSilenceSoTheNextCueStartsWithoutAClick)
{
    const Sound sound = GetParam().make();
    // back() needs at least one sample, so an empty sound must stop the test here.
    ASSERT_FALSE(sound.empty());
    EXPECT_LT(std::abs(sound.back()), 0.01F);
}

// Compared sample for sample with no tolerance: a maker that drew on the clock or an unseeded
// random source would fail.
TEST_P(CueSound, IsTheSameOnEveryRun) { EXPECT_EQ(GetParam().make(), GetParam().make()); }

// The lambda makes each row's name part of its test's name, so names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cues, CueSound,
                         testing::Values(
                             // Thirty snaps make a spin: 100..150 ms each gives 3 to 4.5 seconds.
                             CueCase{"snap", snapSound, 0.100, 0.150}, CueCase{"Ahh", ahhSound, 0.4, 1.2},
                             CueCase{"ThreeKinds", threeKindsJingle, 0.8, 1.3},
                             CueCase{"FourKinds", fourKindsJingle, 1.7, 2.5},
                             CueCase{"FiveKinds", fiveKindsJingle, 3.5, 4.5}),
                         [](const testing::TestParamInfo<CueCase>& row) { return row.param.name; });

// The ranges above already keep the jingles apart; this still holds their order if those ranges
// are changed.
TEST(WinJingles, GrowLongerWithTheSizeOfTheWin)
{
    const double three = secondsOf(threeKindsJingle());
    const double four = secondsOf(fourKindsJingle());
    const double five = secondsOf(fiveKindsJingle());
    EXPECT_LT(three, four);
    EXPECT_LT(four, five);
}

}  // namespace
}  // namespace vex::media
