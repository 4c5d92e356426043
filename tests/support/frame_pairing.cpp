// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "frame_pairing.h"

#include <algorithm>
#include <cmath>

namespace vex::test {

namespace {

// Relies on the reel being in time order, as the scan stops at the first sighting after `at`; one
// exactly at `at` counts. Nullopt means either no sighting yet or a last one in no slot's colour.
std::optional<int> shownAt(const std::vector<Sighting>& reel, double at)
{
    std::optional<int> shown;
    for (const Sighting& sighting : reel) {
        if (sighting.at > at) {
            break;
        }
        shown = sighting.slot;
    }
    return shown;
}

}  // namespace

std::array<std::optional<double>, kFramesPerPlay> framesSeen(const ReelSightings& sightings, double playStart,
                                                             double playEnd)
{
    std::array<std::optional<double>, kFramesPerPlay> seen{};
    // Moves on only when a frame is found, so a missed frame does not hold up the search for the
    // next.
    double after = playStart;
    for (int frame = 0; frame < kFramesPerPlay; ++frame) {
        const auto& reel = sightings[static_cast<std::size_t>(frame / kFramesPerPairedReel)];
        const int slot = frame % kFramesPerPairedReel + 1;
        // A nullopt never equals a slot, so an area in no slot's colour goes on to the search.
        if (shownAt(reel, after) == slot) {
            continue;
        }
        const auto found = std::find_if(reel.begin(), reel.end(), [&](const Sighting& sighting) {
            return sighting.at > after && sighting.slot == slot;
        });
        if (found != reel.end() && found->at < playEnd) {
            seen[static_cast<std::size_t>(frame)] = found->at;
            after = found->at;
        }
    }
    return seen;
}

std::array<std::optional<int>, kPairedReels> slotsShownAt(const ReelSightings& sightings, double at)
{
    std::array<std::optional<int>, kPairedReels> shown{};
    for (std::size_t reel = 0; reel < shown.size(); ++reel) {
        shown[reel] = shownAt(sightings[reel], at);
    }
    return shown;
}

namespace {

// Needs at least one value, in ascending order. For 1, 2, 3, 4 and a share of 0.1 the rank is 0.3,
// giving 1 + 0.3 * (2 - 1) = 1.3.
double percentile(const std::vector<double>& sorted, double share)
{
    const double rank = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // Keeps the upper neighbour inside the vector when the rank is the last one.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (rank - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

}  // namespace

Spread spreadOf(std::vector<double> offsets, double bound)
{
    // With no offsets, size() - 1 would wrap around in percentile() and the share would divide by
    // zero.
    if (offsets.empty()) {
        return {};
    }
    std::sort(offsets.begin(), offsets.end());
    const auto near =
        std::count_if(offsets.begin(), offsets.end(), [&](double offset) { return std::abs(offset) <= bound; });
    return {offsets.size(), percentile(offsets, 0.5), percentile(offsets, 0.1), percentile(offsets, 0.9),
            static_cast<double>(near) / static_cast<double>(offsets.size())};
}

}  // namespace vex::test
