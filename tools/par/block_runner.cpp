// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "block_runner.h"

#include <atomic>
#include <thread>
#include <vector>

namespace vex::par {

// Shares numbered blocks of work among threads through one counter. Each block's generator seed
// comes from the seed, stream and block number, so it does not matter which thread runs the block.
double blockSeed(std::uint64_t seed, Stream stream, std::uint64_t block)
{
    const std::uint64_t streamSeed = seed * 2 + static_cast<std::uint64_t>(stream);
    // Seed 1 with Stream::Players and block 5 gives 3 * 4194304 + 5 = 12582917.
    return static_cast<double>((streamSeed << 22) | block);
}

void runBlocks(std::uint64_t count, unsigned threads, const std::function<void(std::uint64_t, unsigned)>& work,
               const ProgressFn& progress)
{
    std::atomic<std::uint64_t> nextBlock{0};
    std::atomic<std::uint64_t> doneBlocks{0};
    auto worker = [&](unsigned index) {
        for (std::uint64_t block = nextBlock++; block < count; block = nextBlock++) {
            work(block, index);
            const std::uint64_t done = ++doneBlocks;
            if (index == 0 && progress) {
                progress(static_cast<double>(done) / static_cast<double>(count));
            }
        }
    };
    // Declared after the counters and the worker, so the threads are joined before what they refer
    // to is destroyed.
    std::vector<std::jthread> helpers;
    for (unsigned index = 1; index < threads; ++index) {
        helpers.emplace_back(worker, index);
    }
    worker(0);
}

}  // namespace vex::par
