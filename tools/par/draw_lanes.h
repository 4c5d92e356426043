// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rules/draw.h"

namespace vex::par {

// Eight of the game's generators side by side, one in each lane of an AVX-512 register, and
// drawFace across them, for the simulator: the same faces, and each generator left where
// drawFace on it alone would leave it. What handles lanes is built for AVX-512 and always
// inlined: call it only from code built the same way, once the CPU is known to have it.
inline constexpr std::size_t kLanes = 8;

using LaneWords = std::uint64_t __attribute__((vector_size(kLanes * sizeof(std::uint64_t))));
using LaneFaces = std::int64_t __attribute__((vector_size(kLanes * sizeof(std::int64_t))));

class GeneratorLanes {
public:
    using State = xoshiro::State<LaneWords>;

    explicit GeneratorLanes(std::span<const SeededGenerator, kLanes> generators)
    {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            for (std::size_t word = 0; word < state.size(); ++word) {
                state[word][lane] = generators[lane].state()[word];
            }
        }
    }

    // The generator of one lane, where it stands now.
    SeededGenerator lane(std::size_t lane) const
    {
        SeededGenerator::State words{};
        for (std::size_t word = 0; word < words.size(); ++word) {
            words[word] = state[word][lane];
        }
        return SeededGenerator(words);
    }

    State state{};
};

namespace lanes {
// The least top-53-bit value of an output word that gives each face, found with faceOfUnit
// itself, so the faces agree with the one-at-a-time draw to the last bit.
constexpr std::int64_t leastValueOf(Face face)
{
    std::uint64_t low = 0;
    std::uint64_t high = std::uint64_t{1} << 53;
    while (low < high) {
        const std::uint64_t middle = (low + high) / 2;
        if (faceOfUnit(xoshiro::unitOf(middle << 11)) >= face) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<std::int64_t>(low);
}

inline constexpr std::array<std::int64_t, kFaceCount> kLeastValues = [] {
    std::array<std::int64_t, kFaceCount> values{};
    for (Face face = 0; face < kFaceCount; ++face) {
        values[static_cast<std::size_t>(face)] = leastValueOf(face);
    }
    return values;
}();

[[gnu::always_inline, gnu::target("avx512f")]] inline LaneFaces facesOf(LaneWords words)
{
    const auto values = __builtin_bit_cast(LaneFaces, words >> 11);
    LaneFaces faces{};
    for (std::size_t face = 1; face < kLeastValues.size(); ++face) {
        faces -= values >= kLeastValues[face];  // a true comparison is -1 in its lane
    }
    return faces;
}

// All ones in the lanes where `face` makes the draw take another value.
[[gnu::always_inline, gnu::target("avx512f")]] inline LaneWords drawnAgainMask(unsigned facesDrawnAgain, LaneFaces face)
{
    return -__builtin_bit_cast(LaneWords, (facesDrawnAgain >> face) & 1);
}

template <typename Lanes>
[[gnu::always_inline, gnu::target("avx512f")]] inline Lanes select(LaneWords mask, Lanes ifSet, Lanes otherwise)
{
    const auto m = __builtin_bit_cast(Lanes, mask);
    return (ifSet & m) | (otherwise & ~m);
}

[[gnu::always_inline, gnu::target("avx512f")]] inline GeneratorLanes::State
select(LaneWords mask, const GeneratorLanes::State& ifSet, const GeneratorLanes::State& otherwise)
{
    GeneratorLanes::State chosen;
    for (std::size_t word = 0; word < chosen.size(); ++word) {
        chosen[word] = select(mask, ifSet[word], otherwise[word]);
    }
    return chosen;
}
}  // namespace lanes

// The three values a draw may take are read ahead and the state after those it took is kept,
// so no branch depends on a value: whether the first face is drawn again is a coin toss that
// no branch predictor can learn.
[[gnu::always_inline, gnu::target("avx512f")]] inline LaneFaces drawFace(GeneratorLanes& next)
{
    std::array<LaneWords, 3> words;
    GeneratorLanes::State afterOne = next.state;
    xoshiro::advance(afterOne, words[0]);
    GeneratorLanes::State afterTwo = afterOne;
    xoshiro::advance(afterTwo, words[1]);
    GeneratorLanes::State afterThree = afterTwo;
    xoshiro::advance(afterThree, words[2]);
    const LaneFaces first = lanes::facesOf(words[0]);
    const LaneFaces second = lanes::facesOf(words[1]);
    const LaneFaces third = lanes::facesOf(words[2]);

    const LaneWords drawnTwice = lanes::drawnAgainMask(kDrawnAgainFirst, first);
    const LaneFaces face = lanes::select(drawnTwice, second, first);
    const LaneWords drawnThrice = lanes::drawnAgainMask(kDrawnAgainSecond, face);
    next.state = lanes::select(drawnThrice, lanes::select(drawnTwice, afterThree, afterTwo),
                               lanes::select(drawnTwice, afterTwo, afterOne));
    return lanes::select(drawnThrice, lanes::select(drawnTwice, third, second), face);
}

}  // namespace vex::par
