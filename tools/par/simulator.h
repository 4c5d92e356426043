// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "block_runner.h"
#include "rules/faces.h"

namespace vex::par {

inline constexpr std::uint64_t kPlaysPerBlock = 4096;
inline constexpr std::uint64_t kMaxPlays = kMaxBlocks * kPlaysPerBlock;

struct SimulationResult {
    std::uint64_t plays = 0;
    std::uint64_t hits = 0;  // plays that won something
    std::uint64_t winSum = 0;
    std::uint64_t winSquaredSum = 0;
    std::array<std::uint64_t, kFaceCount> faceCounts{};  // over all reels of all plays
    std::vector<std::uint64_t> blockWins;                // credits won in each block, in order
};

// `plays` plays through the real draw and evaluation, each block of kPlaysPerBlock plays on
// its own generator; the result depends on the seed alone, not on the number of threads.
SimulationResult simulate(std::uint64_t plays, std::uint64_t seed, unsigned threads, const ProgressFn& progress = {});

}  // namespace vex::par
