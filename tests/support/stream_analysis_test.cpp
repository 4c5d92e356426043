// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The analysis every sound test and benchmark reads a played stream with, against streams written
// out by hand: where the bursts are, how loud, and what span and gaps they make.
#include <gtest/gtest.h>

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "stream_analysis.h"

namespace vex::test {

// Checks the burst finder and the passage figures against short streams whose answers can be
// counted by eye. Most cases are strings with one character a frame, which streamOf turns into
// sample bytes; one test spells out raw bytes for what the strings cannot express, namely negative
// samples and channels that differ. The PrintTo overloads are found by GoogleTest through the
// argument's namespace and make failures readable.
void PrintTo(const Burst& burst, std::ostream* out)
{
    *out << "{start " << burst.start << ", " << burst.frames << " frames, level " << burst.level << "}";
}

namespace {

// One character a frame, both channels alike: '.' is silence, a digit d is the level d x 1000.
QByteArray streamOf(const std::string& frames)
{
    QByteArray stream;
    for (const char frame : frames) {
        // A digit's level stays within a signed 16-bit sample, 9 giving 9000.
        const int level = frame == '.' ? 0 : (frame - '0') * 1000;
        for (int channel = 0; channel < 2; ++channel) {
            // Low byte first: '3' is 3000, 0x0BB8, written as B8 0B for each channel.
            stream.append(static_cast<char>(level & 0xff)).append(static_cast<char>(level >> 8));
        }
    }
    return stream;
}

struct StreamBursts {
    const char* name;
    const char* frames;
    int threshold;
    // Start, length and level of each expected burst, in stream order.
    std::vector<Burst> bursts;
};

void PrintTo(const StreamBursts& row, std::ostream* out) { *out << row.name; }

class BurstsInAStream : public ::testing::TestWithParam<StreamBursts> {};

TEST_P(BurstsInAStream, AreTheRunsOfFramesBeyondTheThreshold)
{
    // Compares whole lists, so a missing, extra or reordered burst fails as well as a wrong
    // figure.
    EXPECT_EQ(burstsIn(streamOf(GetParam().frames), GetParam().threshold), GetParam().bursts);
}

// In "1232.3" with threshold 2000 the frames of exactly 2000 count as silence, which leaves
// one-frame bursts at 2 and 5.
INSTANTIATE_TEST_SUITE_P(
    StreamAnalysis, BurstsInAStream,
    ::testing::Values(StreamBursts{"Empty", "", 100, {}}, StreamBursts{"SilenceOnly", ".......", 100, {}},
                      StreamBursts{"AtBothEnds", "22..3", 100, {{0, 2, 2000}, {4, 1, 3000}}},
                      StreamBursts{"LevelIsTheLoudestFrame", "..132..", 100, {{2, 3, 3000}}},
                      StreamBursts{"ThresholdItselfIsSilence", "1232.3", 2000, {{2, 1, 3000}, {5, 1, 3000}}},
                      StreamBursts{"ZeroThresholdHearsAnyFrameThatIsNotSilence", "..1..", 0, {{2, 1, 1000}}},
                      StreamBursts{"OneFrameOfSilenceSplits", "44.44", 100, {{0, 2, 4000}, {3, 2, 4000}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StreamAnalysis, EitherChannelSoundsAndNegativeSamplesCountByMagnitude)
{
    // Frames: silence; right channel 400; left channel -3000; left -32768; silence; half a frame.
    const QByteArray stream("\x00\x00\x00\x00"
                            "\x00\x00\x90\x01"
                            "\x48\xf4\x00\x00"
                            "\x00\x80\x00\x00"
                            "\x00\x00\x00\x00"
                            "\xff\x7f",
                            22);
    // Frames 1 to 3 sound in different channels yet form one burst, with the loudest magnitude
    // 32768. The explicit length of 22 keeps the zero bytes and makes five frames of 4 bytes plus
    // 2 spare ones; those two hold a loud sample that must not open a second burst.
    EXPECT_EQ(burstsIn(stream), (std::vector<Burst>{{1, 3, 32768}}));
}

TEST(StreamAnalysis, TheStreamRunsAt48Kilohertz)
{
    // 25 ms at 48 frames a millisecond are 1200 frames; 4800 frames are a tenth of a second.
    EXPECT_EQ(framesOf(std::chrono::milliseconds(25)), 1200U);
    EXPECT_DOUBLE_EQ(millisecondsOf(4800), 100.0);
}

// What a passage's figures read, written out by hand for each stream.
struct PassageFigures {
    // The cases below fill these members by position, so their order must match the braces there
    // and in the test body.
    std::size_t bursts;
    std::size_t span;
    std::size_t startsSpan;
    std::size_t gaps;
    std::size_t longestGap;
    std::size_t longestStartToStart;

    bool operator==(const PassageFigures&) const = default;
};

void PrintTo(const PassageFigures& p, std::ostream* out)
{
    *out << "{" << p.bursts << " bursts, span " << p.span << ", starts span " << p.startsSpan << ", " << p.gaps
         << " gaps, longest " << p.longestGap << ", start to start " << p.longestStartToStart << "}";
}

struct StreamPassage {
    const char* name;
    const char* frames;
    PassageFigures figures;
};

void PrintTo(const StreamPassage& row, std::ostream* out) { *out << row.name; }

class PassageOfAStream : public ::testing::TestWithParam<StreamPassage> {};

TEST_P(PassageOfAStream, SpansItsBurstsAndTheGapsBetweenThem)
{
    // Each string here holds some sound, as a Passage needs at least one burst.
    const Passage passage{burstsIn(streamOf(GetParam().frames))};
    EXPECT_EQ((PassageFigures{passage.bursts.size(), passage.spanFrames(), passage.startsSpanFrames(), passage.gaps(),
                              passage.longestGapFrames(), passage.longestStartToStartFrames()}),
              GetParam().figures);
}

// "9999.1...1" has bursts at 0 (4 frames), 5 and 9. The gaps are 1 and 3 frames, the
// start-to-start distances 5 and 4, so the longest of each falls on a different pair and neither
// can stand in for the other.
INSTANTIATE_TEST_SUITE_P(
    StreamAnalysis, PassageOfAStream,
    ::testing::Values(StreamPassage{"OneBurstHasNoGap", "..555..", {1, 3, 0, 0, 0, 0}},
                      StreamPassage{"CadenceOfEvenCues", "1..1..1..1", {4, 10, 9, 3, 2, 3}},
                      StreamPassage{"LongestGapAndStartToStartApart", "22.2..2......33.3", {5, 17, 16, 4, 6, 7}},
                      StreamPassage{"ShortCueAfterALongOne", "9999.1...1", {3, 10, 9, 2, 3, 5}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex::test
