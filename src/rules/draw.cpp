// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "draw.h"

#include <bit>

namespace vex {

namespace {
std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

void SeededGenerator::seed(double seedNumber)
{
    // Every bit of the seed counts, so seeds a fraction of a unit apart give different games.
    std::uint64_t x = std::bit_cast<std::uint64_t>(seedNumber);
    for (std::uint64_t& word : state_) {
        word = splitmix64(x);
    }
}

double seedNumberForTimeOfDay(double secondsSinceMidnight)
{
    constexpr double kSecondsPerDay = 86400.0;
    return secondsSinceMidnight / kSecondsPerDay * 10000.0;
}

}  // namespace vex
