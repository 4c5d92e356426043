// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

// Each reel frame as the window showed it against its snap as the sink played it: which time on
// the screen belongs to which snap, and how the offsets spread. Times are milliseconds of the
// steady clock (CLOCK_MONOTONIC), the one clock both sides are stamped with.
namespace vex::test {

// Now, in the milliseconds every time here is given in.
inline double steadyMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline constexpr int kPairedReels = 5;
inline constexpr int kFramesPerPairedReel = 6;
inline constexpr int kFramesPerPlay = kPairedReels * kFramesPerPairedReel;

// A reel area seen to change: from `at` on it shows slot `slot`'s colour (1..6), or none of them.
struct Sighting {
    double at = 0;
    std::optional<int> slot;
};

// Every change of each reel area, in time order, reel 1 first.
using ReelSightings = std::array<std::vector<Sighting>, kPairedReels>;

// When frame k (1..30) of a play was first seen: frame k shows reel (k-1)/6+1 at slot (k-1)%6+1.
// A frame is looked for after the one before it was seen (the first after `playStart`) and before
// `playEnd`; it cannot be seen, and is nullopt, when its reel already showed that slot's colour,
// or when its colour did not come in time.
std::array<std::optional<double>, kFramesPerPlay> framesSeen(const ReelSightings& sightings, double playStart,
                                                             double playEnd);

// The slot each reel shows at `at`, as last seen before it; nullopt for none of them.
std::array<std::optional<int>, kPairedReels> slotsShownAt(const ReelSightings& sightings, double at);

// How a set of offsets spreads; all zero for none.
struct Spread {
    std::size_t count = 0;
    double median = 0;
    double tenth = 0;      // percentile
    double ninetieth = 0;  // percentile
    double within = 0;     // the share, 0..1, no farther than the bound from zero
};

// Percentiles by linear interpolation between the nearest ranks.
Spread spreadOf(std::vector<double> offsets, double bound);

}  // namespace vex::test
