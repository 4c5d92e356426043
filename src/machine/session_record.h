// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "settled_play.h"

namespace vex {

// The run's running totals, all in credits but the count of plays.
struct SessionMeters {
    std::int64_t creditsPutIn = 0;  // 100 a dollar
    std::int64_t plays = 0;
    std::int64_t creditsPlayed = 0;
    std::int64_t creditsWon = 0;
    std::int64_t biggestWin = 0;

    friend bool operator==(const SessionMeters&, const SessionMeters&) = default;
};

// The meters of two stretches of play taken together.
SessionMeters combined(const SessionMeters& a, const SessionMeters& b);

// Credits won over credits played, in percent; nothing while nothing was played.
std::optional<double> returnPercent(const SessionMeters& meters);

// A play as the record recalls it.
struct RecalledPlay {
    std::int64_t number = 0;  // 1 for the run's first play
    SettledPlay play;

    friend bool operator==(const RecalledPlay&, const RecalledPlay&) = default;
};

// The run's credits played and won from its first play up to one of its plays.
struct RunningTotal {
    std::int64_t creditsPlayed = 0;
    std::int64_t creditsWon = 0;

    friend bool operator==(const RunningTotal&, const RunningTotal&) = default;
};

// What this run has taken and paid, so a player can look back on it; kept in memory only, as
// the run's figures end with it.
class SessionRecord {
public:
    static constexpr std::size_t kRecalledPlays = 10;

    void deposited(std::int64_t credits);
    void settled(const SettledPlay& play);

    const SessionMeters& meters() const { return meters_; }
    // Newest first, at most kRecalledPlays.
    const std::deque<RecalledPlay>& lastPlays() const { return lastPlays_; }
    // After each play, first play first: the return's path, 16 bytes a play.
    const std::vector<RunningTotal>& totalsAfterEachPlay() const { return totalsAfterEachPlay_; }

private:
    SessionMeters meters_;
    std::deque<RecalledPlay> lastPlays_;
    std::vector<RunningTotal> totalsAfterEachPlay_;
};

}  // namespace vex
