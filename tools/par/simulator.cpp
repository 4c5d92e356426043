// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "simulator.h"

#include <algorithm>
#include <array>
#include <span>

#include "play.h"
#if defined(__x86_64__)
#include "draw_lanes.h"
#endif

namespace vex::par {

namespace {

// What one block's plays add up to.
struct BlockTally {
    std::array<std::uint64_t, kFaceCount> faces{};
    std::uint64_t hits = 0;
    std::uint64_t wins = 0;
    std::uint64_t squares = 0;

    void add(const Row& row)
    {
        for (const Face face : row) {
            ++faces[static_cast<std::size_t>(face)];
        }
        const auto win = static_cast<std::uint64_t>(winOf(row));
        hits += win > 0 ? 1 : 0;
        wins += win;
        squares += win * win;
    }
};

// Blocks are played eight at a time, one in each lane of the vector draw where the CPU has
// one, and one by one where it has not; a block's plays are the same either way.
constexpr std::size_t kBlocksPerGroup = 8;
using GroupGenerators = std::array<SeededGenerator, kBlocksPerGroup>;
using GroupTallies = std::array<BlockTally, kBlocksPerGroup>;

void playOneByOne(SeededGenerator& next, std::uint64_t plays, BlockTally& tally)
{
    for (std::uint64_t i = 0; i < plays; ++i) {
        tally.add(drawRow(next));
    }
}

#if defined(__x86_64__)
static_assert(kLanes == kBlocksPerGroup);

bool cpuHasLanes()
{
    static const bool has = __builtin_cpu_supports("avx512f") != 0;
    return has;
}

// The first `plays` plays of every block of the group, side by side.
[[gnu::target("avx512f")]] void playInLanes(GroupGenerators& generators, std::uint64_t plays, GroupTallies& tallies)
{
    GeneratorLanes next(generators);
    for (std::uint64_t i = 0; i < plays; ++i) {
        std::array<LaneFaces, kReelCount> reels;
        for (LaneFaces& reel : reels) {
            reel = drawFace(next);
        }
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            Row row;
            for (std::size_t reel = 0; reel < row.size(); ++reel) {
                row[reel] = static_cast<Face>(reels[reel][lane]);
            }
            tallies[lane].add(row);
        }
    }
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        generators[lane] = next.lane(lane);
    }
}

// Plays what the lanes can of a group, and says how many plays of each block that was.
std::uint64_t playWhatLanesCan(GroupGenerators& generators, std::span<const std::uint64_t> plays, GroupTallies& tallies)
{
    if (!cpuHasLanes()) {
        return 0;
    }
    const std::uint64_t together = *std::min_element(plays.begin(), plays.end());
    playInLanes(generators, together, tallies);
    return together;
}
#else
std::uint64_t playWhatLanesCan(GroupGenerators&, std::span<const std::uint64_t>, GroupTallies&) { return 0; }
#endif

}  // namespace

SimulationResult simulate(std::uint64_t plays, std::uint64_t seed, unsigned threads, const ProgressFn& progress)
{
    const std::uint64_t blocks = (plays + kPlaysPerBlock - 1) / kPlaysPerBlock;
    const std::uint64_t groups = (blocks + kBlocksPerGroup - 1) / kBlocksPerGroup;
    std::vector<SimulationResult> perThread(threads);
    SimulationResult total;
    total.plays = plays;
    total.blockWins.resize(blocks);

    runBlocks(
        groups, threads,
        [&](std::uint64_t group, unsigned worker) {
            const std::uint64_t first = group * kBlocksPerGroup;
            const std::size_t count =
                static_cast<std::size_t>(std::min<std::uint64_t>(kBlocksPerGroup, blocks - first));
            GroupGenerators generators;  // lanes past the last block draw for nothing
            std::array<std::uint64_t, kBlocksPerGroup> playsOf{};
            for (std::size_t i = 0; i < count; ++i) {
                generators[i].seed(blockSeed(seed, Stream::Plays, first + i));
                playsOf[i] = std::min(kPlaysPerBlock, plays - (first + i) * kPlaysPerBlock);
            }
            GroupTallies tallies{};
            const std::uint64_t inLanes = playWhatLanesCan(generators, std::span(playsOf).first(count), tallies);

            SimulationResult& mine = perThread[worker];
            for (std::size_t i = 0; i < count; ++i) {
                BlockTally& tally = tallies[i];
                playOneByOne(generators[i], playsOf[i] - inLanes, tally);
                for (std::size_t face = 0; face < tally.faces.size(); ++face) {
                    mine.faceCounts[face] += tally.faces[face];
                }
                mine.hits += tally.hits;
                mine.winSum += tally.wins;
                mine.winSquaredSum += tally.squares;
                total.blockWins[first + i] = tally.wins;
            }
        },
        progress);

    for (const SimulationResult& part : perThread) {
        total.hits += part.hits;
        total.winSum += part.winSum;
        total.winSquaredSum += part.winSquaredSum;
        for (std::size_t face = 0; face < part.faceCounts.size(); ++face) {
            total.faceCounts[face] += part.faceCounts[face];
        }
    }
    return total;
}

}  // namespace vex::par
