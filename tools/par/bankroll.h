// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <vector>

#include "block_runner.h"

namespace vex::par {

inline constexpr std::uint64_t kPlayersPerBlock = 64;
inline constexpr std::uint64_t kMaxPlayers = kMaxBlocks * kPlayersPerBlock;

struct BankrollResult {
    std::int64_t credits = 0;          // each player's deposit
    std::uint64_t cap = 0;             // plays after which a player is stopped
    std::vector<std::uint64_t> plays;  // plays of each player, in player order
    std::uint64_t capped = 0;          // players stopped by the cap with credits left
    double mean = 0;
    std::uint64_t median = 0;
    std::uint64_t percentile90 = 0;
    std::uint64_t percentile99 = 0;
};

// Each player deposits `credits` and plays until a play leaves the balance at 0, as the game
// ends; the balance falls by the price and rises by the win of every play.
BankrollResult simulateBankroll(std::int64_t credits, std::uint64_t players, std::uint64_t cap, std::uint64_t seed,
                                unsigned threads, const ProgressFn& progress = {});

}  // namespace vex::par
