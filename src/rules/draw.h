// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "faces.h"

namespace vex {

// Anything that yields the next value u of one pseudo-random sequence, 0 <= u < 1.
template <typename G>
concept UnitGenerator = requires(G& g)
{
    {
        g()
        } -> std::convertible_to<double>;
};

// The face a value u stands for: the whole part of u times the number of faces.
constexpr Face faceOfUnit(double u) { return static_cast<Face>(u * double{kFaceCount}); }

// Faces that make the draw take another value, as bits (bit f for face f): a first wild or
// High face is drawn again, and a wild that then results once more. Every form of the draw
// reads these.
inline constexpr unsigned kDrawnAgainFirst = [] {
    unsigned faces = 0;
    for (const FaceInfo& info : kFaces) {
        faces |= info.faceClass == FaceClass::Low ? 0U : 1U << info.face;
    }
    return faces;
}();
inline constexpr unsigned kDrawnAgainSecond = 1U << kWild;

constexpr bool drawnAgain(unsigned facesDrawnAgain, Face face) { return ((facesDrawnAgain >> face) & 1U) != 0; }

// The biased draw of one reel, taking one, two or three values, so Low faces come up 19/72
// each, High 7/72, the wild 1/72.
template <UnitGenerator G>
Face drawFace(G& next)
{
    Face f = faceOfUnit(static_cast<double>(next()));
    if (drawnAgain(kDrawnAgainFirst, f)) {
        f = faceOfUnit(static_cast<double>(next()));
    }
    if (drawnAgain(kDrawnAgainSecond, f)) {
        f = faceOfUnit(static_cast<double>(next()));
    }
    return f;
}

namespace xoshiro {
// xoshiro256+ over one word, or over a vector of words with one generator in each lane.
template <typename Word>
using State = std::array<Word, 4>;

// Hands out the word the state stands for and steps the state on. In place, so a vector of
// words is never passed by value between functions built for different CPUs.
template <typename Word>
[[gnu::always_inline]] constexpr void advance(State<Word>& s, Word& word)
{
    word = s[0] + s[3];
    const Word t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = (s[3] << 45) | (s[3] >> 19);
}

// The value u an output word stands for: its top 53 bits as a fraction.
constexpr double unitOf(std::uint64_t word) { return static_cast<double>(word >> 11) * 0x1.0p-53; }
}  // namespace xoshiro

// The game's generator: xoshiro256+ seeded through splitmix64, 53-bit uniform doubles.
class SeededGenerator {
public:
    using State = xoshiro::State<std::uint64_t>;

    explicit SeededGenerator(double seedNumber = 0.0) { seed(seedNumber); }
    // Goes on from where another generator stood.
    explicit SeededGenerator(const State& state) : state_(state) {}

    void seed(double seedNumber);

    double operator()()
    {
        std::uint64_t word = 0;
        xoshiro::advance(state_, word);
        return xoshiro::unitOf(word);
    }

    const State& state() const { return state_; }

private:
    State state_{};
};

// The seed number for a time of day given as seconds since midnight: the fraction of
// the day times 10000, so 0 <= seed < 10000.
double seedNumberForTimeOfDay(double secondsSinceMidnight);

}  // namespace vex
