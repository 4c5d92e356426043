// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <functional>

namespace vex::par {

// Separate random streams for the two kinds of run, so --simulate and --bankroll in one
// call never share generator values.
enum class Stream : std::uint64_t { Plays = 0, Players = 1 };

inline constexpr std::uint64_t kMaxSeed = (std::uint64_t{1} << 30) - 1;
inline constexpr std::uint64_t kMaxBlocks = std::uint64_t{1} << 22;

// The seed number of one block's SeededGenerator: a whole number below 2^53, so it is exact
// and distinct for every (seed, stream, block).
double blockSeed(std::uint64_t seed, Stream stream, std::uint64_t block);

// Called now and then with the share of the blocks done, 0..1, on the calling thread.
using ProgressFn = std::function<void(double)>;

// Runs work(block, worker) for blocks 0..count-1 on `threads` threads (the caller's own
// thread among them). Work is split by block, never by thread, so a result assembled per
// block is the same for any number of threads.
void runBlocks(std::uint64_t count, unsigned threads, const std::function<void(std::uint64_t, unsigned)>& work,
               const ProgressFn& progress);

}  // namespace vex::par
