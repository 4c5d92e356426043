// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "session_record.h"

#include <algorithm>

namespace vex {

// Accumulates deposits and settled plays into one set of meters, whose updated values also feed
// the play history, and sums or rates such meters.
SessionMeters combined(const SessionMeters& a, const SessionMeters& b)
{
    // The biggest win is a maximum, not a sum: 20 and 50 give 50.
    return {a.creditsPutIn + b.creditsPutIn, a.plays + b.plays, a.creditsPlayed + b.creditsPlayed,
            a.creditsWon + b.creditsWon, std::max(a.biggestWin, b.biggestWin)};
}

std::optional<double> returnPercent(const SessionMeters& meters)
{
    if (meters.creditsPlayed == 0) {
        return std::nullopt;
    }
    return 100.0 * static_cast<double>(meters.creditsWon) / static_cast<double>(meters.creditsPlayed);
}

void SessionRecord::deposited(std::int64_t credits) { meters_.creditsPutIn += credits; }

void SessionRecord::settled(const SettledPlay& play)
{
    // Counted before the play is recalled below, so the run's first play gets number 1.
    ++meters_.plays;
    meters_.creditsPlayed += play.played;
    meters_.creditsWon += play.win;
    meters_.biggestWin = std::max(meters_.biggestWin, play.win);
    totalsAfterEachPlay_.push_back({meters_.creditsPlayed, meters_.creditsWon});
    lastPlays_.push_front({meters_.plays, play});
    // Each call adds one play, so dropping one from the old end is enough.
    if (lastPlays_.size() > kRecalledPlays) {
        lastPlays_.pop_back();
    }
}

}  // namespace vex
