// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "bankroll.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>

#include "machine/credits.h"
#include "play.h"

namespace vex::par {

namespace {
// Nearest rank: the smallest value with at least q of the players at or below it.
std::uint64_t percentile(const std::vector<std::uint64_t>& sorted, double q)
{
    // With 5 players and q = 0.5 the rank is ceil(2.5) = 3, which is index 2. The max below keeps
    // a rank of 0 from wrapping around; sorted must not be empty.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}
}  // namespace

BankrollResult simulateBankroll(std::int64_t credits, std::uint64_t players, std::uint64_t cap, std::uint64_t seed,
                                unsigned threads, const ProgressFn& progress)
{
    BankrollResult result;
    result.credits = credits;
    result.cap = cap;
    // Sized before the threads start, so each player has a slot of its own and the workers write
    // without a lock.
    result.plays.resize(players);
    // Rounds up: 100 players make 2 blocks, the second with only 36 players.
    const std::uint64_t blocks = (players + kPlayersPerBlock - 1) / kPlayersPerBlock;
    std::atomic<std::uint64_t> capped{0};

    runBlocks(
        blocks, threads,
        [&](std::uint64_t block, unsigned) {
            // One generator per block, not per thread, keeps the counts independent of how blocks
            // are shared out.
            SeededGenerator next(blockSeed(seed, Stream::Players, block));
            const std::uint64_t first = block * kPlayersPerBlock;
            const std::uint64_t last = std::min(players, first + kPlayersPerBlock);
            for (std::uint64_t player = first; player < last; ++player) {
                std::int64_t balance = credits;
                std::uint64_t count = 0;
                // Price and win are settled in one step, so a player who stakes the last credits
                // goes on if that play pays.
                while (balance > 0 && count < cap) {
                    balance += winOf(drawRow(next)) - kPriceOfPlay;
                    ++count;
                }
                result.plays[player] = count;
                // A player whose last allowed play empties the balance is not counted as capped.
                if (balance > 0) {
                    ++capped;
                }
            }
        },
        progress);

    // Sorts a copy, because result.plays stays in player order.
    std::vector<std::uint64_t> sorted = result.plays;
    std::sort(sorted.begin(), sorted.end());
    result.capped = capped;
    result.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0,
                                  [](double sum, std::uint64_t n) { return sum + static_cast<double>(n); }) /
                  static_cast<double>(players);
    result.median = percentile(sorted, 0.5);
    result.percentile90 = percentile(sorted, 0.9);
    result.percentile99 = percentile(sorted, 0.99);
    return result;
}

}  // namespace vex::par
