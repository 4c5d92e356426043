#include "simulator.h"

#include <algorithm>

#include "play.h"

namespace vex::par {

SimulationResult simulate(std::uint64_t plays, std::uint64_t seed, unsigned threads, const ProgressFn& progress)
{
    const std::uint64_t blocks = (plays + kPlaysPerBlock - 1) / kPlaysPerBlock;
    std::vector<SimulationResult> perThread(threads);
    SimulationResult total;
    total.plays = plays;
    total.blockWins.resize(blocks);

    runBlocks(blocks, threads, [&](std::uint64_t block, unsigned worker) {
        SimulationResult& mine = perThread[worker];
        SeededGenerator next(blockSeed(seed, Stream::Plays, block));
        const std::uint64_t count = std::min(kPlaysPerBlock, plays - block * kPlaysPerBlock);
        std::array<std::uint64_t, kFaceCount> faces{};
        std::uint64_t hits = 0;
        std::uint64_t wins = 0;
        std::uint64_t squares = 0;
        for (std::uint64_t i = 0; i < count; ++i) {
            const Row row = drawRow(next);
            for (const Face face : row) {
                ++faces[static_cast<std::size_t>(face)];
            }
            const auto win = static_cast<std::uint64_t>(winOf(row));
            hits += win > 0 ? 1 : 0;
            wins += win;
            squares += win * win;
        }
        for (std::size_t face = 0; face < faces.size(); ++face) {
            mine.faceCounts[face] += faces[face];
        }
        mine.hits += hits;
        mine.winSum += wins;
        mine.winSquaredSum += squares;
        total.blockWins[block] = wins;
    }, progress);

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
