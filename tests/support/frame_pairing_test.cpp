// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Which time on the screen belongs to which frame of a play, against reel areas written out by
// hand, and how offsets spread.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "frame_pairing.h"

namespace vex::test {
namespace {

// A play from 1000 ms to 2000 ms: frame k is painted at 1000 + 10 k, every reel having shown slot 5
// before, none of its frames' colours.
ReelSightings steadyPlay()
{
    ReelSightings sightings;
    for (auto& reel : sightings) {
        reel.push_back({0, 5});
    }
    for (int frame = 1; frame <= kFramesPerPlay; ++frame) {
        const int slot = (frame - 1) % 6 + 1;
        sightings[static_cast<std::size_t>((frame - 1) / 6)].push_back({1000.0 + 10 * frame, slot});
    }
    return sightings;
}

struct PlaySeen {
    const char* name;
    std::function<void(ReelSightings&)> change;
    // Frames seen other than at 1000 + 10 k.
    std::map<int, std::optional<double>> otherwise;
};

void PrintTo(const PlaySeen& row, std::ostream* out) { *out << row.name; }

class FramesOfAPlay : public ::testing::TestWithParam<PlaySeen> {};

TEST_P(FramesOfAPlay, AreTheFirstSightingsOfTheirColourInOrder)
{
    ReelSightings sightings = steadyPlay();
    GetParam().change(sightings);
    const auto seen = framesSeen(sightings, 1000, 2000);
    for (int frame = 1; frame <= kFramesPerPlay; ++frame) {
        SCOPED_TRACE(frame);
        const auto other = GetParam().otherwise.find(frame);
        const std::optional<double> expected =
            other == GetParam().otherwise.end() ? std::optional<double>(1000.0 + 10 * frame) : other->second;
        EXPECT_EQ(seen[static_cast<std::size_t>(frame - 1)], expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FramePairing, FramesOfAPlay,
    ::testing::Values(
        PlaySeen{"EveryFrameSeen", [](ReelSightings&) {}, {}},
        // Reel 2 stopped on slot 1 last play: its first frame changes nothing on the screen.
        PlaySeen{"ReelAlreadyOnTheFirstSlot", [](ReelSightings& s) { s[1].front().slot = 1; }, {{7, std::nullopt}}},
        // Reel 3 showed slot 1 during the play before: only the sighting after frame 12 counts.
        PlaySeen{"AnEarlierSightingOfTheColour",
                 [](ReelSightings& s) {
                     s[2].insert(s[2].begin() + 1, {Sighting{500, 1}, Sighting{600, 4}});
                 },
                 {}},
        // Reel 4 never showed slot 4: frame 23 is still looked for after frame 21.
        PlaySeen{"AColourNeverShown", [](ReelSightings& s) { s[3].erase(s[3].begin() + 4); }, {{22, std::nullopt}}},
        // A blend between two frames, in no face's colour, and a frame seen late.
        PlaySeen{"NoFaceBetweenFrames",
                 [](ReelSightings& s) {
                     s[0].insert(s[0].begin() + 2, Sighting{1015, std::nullopt});
                     s[0][3].at = 1024;
                 },
                 {{2, 1024.0}}},
        // Reel 5's last frame missed by the eye: the next play's slot 6 is not it.
        PlaySeen{"AFrameSeenOnlyInTheNextPlay",
                 [](ReelSightings& s) {
                     s[4].pop_back();
                     s[4].push_back({2100, 6});
                 },
                 {{30, std::nullopt}}},
        // Slot 2 of reel 5 painted before slot 1 was seen: it cannot be frame 26.
        PlaySeen{"OutOfOrder",
                 [](ReelSightings& s) {
                     s[4].insert(s[4].begin() + 1, Sighting{1100, 2});
                 },
                 {}}));

TEST(FramePairing, TheSlotsShownAreTheLastSightingsOfEachReel)
{
    const ReelSightings sightings = steadyPlay();
    const std::array<std::optional<int>, kPairedReels> atStart{5, 5, 5, 5, 5};
    const std::array<std::optional<int>, kPairedReels> midway{6, 6, 3, 5, 5};
    EXPECT_EQ(slotsShownAt(sightings, 999), atStart);
    EXPECT_EQ(slotsShownAt(sightings, 1155), midway);
}

TEST(FramePairing, SpreadInterpolatesBetweenRanks)
{
    const Spread spread = spreadOf({30, -10, 0, 50, 20, 10, 40, -20, 60, 70, 80}, 20);
    EXPECT_EQ(spread.count, 11U);
    EXPECT_DOUBLE_EQ(spread.median, 30);
    EXPECT_DOUBLE_EQ(spread.tenth, -10);
    EXPECT_DOUBLE_EQ(spread.ninetieth, 70);
    EXPECT_DOUBLE_EQ(spread.within, 5.0 / 11);
}

TEST(FramePairing, SpreadOfAnEvenCountTakesTheMiddlePair)
{
    const Spread spread = spreadOf({4, 1, 3, 2}, 1);
    EXPECT_DOUBLE_EQ(spread.median, 2.5);
    EXPECT_DOUBLE_EQ(spread.tenth, 1.3);
    EXPECT_DOUBLE_EQ(spread.within, 0.25);
}

TEST(FramePairing, SpreadOfNothingIsEmpty) { EXPECT_EQ(spreadOf({}, 20).count, 0U); }

}  // namespace
}  // namespace vex::test
