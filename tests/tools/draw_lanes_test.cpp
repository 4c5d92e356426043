// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <gtest/gtest.h>

#if defined(__x86_64__)

#include <array>
#include <cstdint>

#include "draw_lanes.h"

namespace vex::par {
namespace {

// Holds the vector draw to the scalar one, lane by lane, on CPUs that have AVX-512F. One test
// feeds chosen words to the face step alone; the other runs whole draws from seeded generators and
// compares both the faces and the final states. The helpers that touch vector types are compiled
// for avx512f and hand back plain arrays, so the test bodies can use ordinary code. Each body asks
// the CPU first and skips before calling them, as the instructions would fault elsewhere.
bool cpuHasLanes() { return __builtin_cpu_supports("avx512f") != 0; }

// The faces of each lane's word, as the vector draw sees them.
[[gnu::target("avx512f")]] std::array<Face, kLanes> laneFacesOf(const std::array<std::uint64_t, kLanes>& words)
{
    LaneWords lanesOfWords{};
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        lanesOfWords[lane] = words[lane];
    }
    const LaneFaces faces = lanes::facesOf(lanesOfWords);
    std::array<Face, kLanes> result{};
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        result[lane] = static_cast<Face>(faces[lane]);
    }
    return result;
}

[[gnu::target("avx512f")]] std::array<Face, kLanes> drawInLanes(GeneratorLanes& next)
{
    const LaneFaces faces = drawFace(next);
    std::array<Face, kLanes> result{};
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        result[lane] = static_cast<Face>(faces[lane]);
    }
    return result;
}

TEST(DrawInLanes, FacesChangeAtTheSameWordsAsTheWholePartOfUTimesSix)
{
    if (!cpuHasLanes()) {
        GTEST_SKIP() << "this CPU has no AVX-512";
    }
    // Around every face boundary, and the ends of the range: words whose top 53 bits are v.
    std::array<std::uint64_t, kLanes> words{};
    // Face 0 has no boundary below it, so the walk starts at 1.
    for (Face face = 1; face < kFaceCount; ++face) {
        const auto least = static_cast<std::uint64_t>(lanes::kLeastValues[static_cast<std::size_t>(face)]);
        const std::array<std::uint64_t, 4> values{least - 1, least, least + 1, (std::uint64_t{1} << 53) - 1};
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The shift puts the 53-bit value at the top of the word. Lanes 0 to 3 have the low 11
            // bits clear and lanes 4 to 7 have them set, and both must give the same face.
            words[i] = values[i] << 11;
            words[i + 4] = (values[i] << 11) | 0x7FF;  // the low bits the value drops
        }
        const std::array<Face, kLanes> faces = laneFacesOf(words);
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            SCOPED_TRACE(::testing::Message() << "face " << face << ", word " << words[lane]);
            EXPECT_EQ(faces[lane], faceOfUnit(xoshiro::unitOf(words[lane])));
        }
        // Agreement with the scalar draw would not notice a boundary wrong in both, so these two
        // name the faces outright: for face 3, least - 1 must give 2 and least must give 3.
        EXPECT_EQ(faces[0], face - 1);
        EXPECT_EQ(faces[1], face);
    }
    words.fill(0);
    EXPECT_EQ(laneFacesOf(words), (std::array<Face, kLanes>{}));
}

TEST(DrawInLanes, EachLaneDrawsWhatDrawfaceDrawsOnItsGeneratorAlone)
{
    if (!cpuHasLanes()) {
        GTEST_SKIP() << "this CPU has no AVX-512";
    }
    std::array<SeededGenerator, kLanes> alone;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        // Seeds differ by lane (lane 3 gets 1000.75), so that lanes mixed up with each other show.
        alone[lane].seed(1000.0 + static_cast<double>(lane) * 0.25);
    }
    GeneratorLanes together(alone);
    // Enough draws that every way through the draw (one, two and three values) comes up often.
    for (int draw = 0; draw < 100'000; ++draw) {
        const std::array<Face, kLanes> faces = drawInLanes(together);
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            // Stops at the first mismatch, since later draws of that lane would tell nothing new.
            ASSERT_EQ(faces[lane], drawFace(alone[lane])) << "draw " << draw << ", lane " << lane;
        }
    }
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        // Faces alone could match by chance after a lane took a value too many or too few; equal
        // states show that it used up just what its own generator did.
        EXPECT_EQ(together.lane(lane).state(), alone[lane].state()) << "lane " << lane;
    }
}

}  // namespace
}  // namespace vex::par

#endif
