// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <vector>

#include "machine/session_record.h"
#include "rules/session_odds.h"

namespace vex {

// A session's return after some number of plays, in percent of the credits played.
struct ReturnPoint {
    std::int64_t plays = 0;
    double percent = 0;

    friend bool operator==(const ReturnPoint&, const ReturnPoint&) = default;
};

// The range 95 % of sessions of `plays` plays fall within.
struct BandSample {
    std::int64_t plays = 0;
    ReturnRange range;
};

// An axis from low to high, with its ticks at round numbers inside it.
struct ChartAxis {
    double low = 0;
    double high = 1;
    std::vector<double> ticks;
};

// What a chart of a return draws, in plays and percent; no pixels.
struct ChartPlan {
    std::vector<ReturnPoint> path;
    std::vector<BandSample> band;
    ChartAxis plays;
    ChartAxis percent;
};

// The return after `before`, when it played anything, then after each of `totals`, added to it;
// a point that has played nothing yet has no return and is left out.
std::vector<ReturnPoint> returnPath(const SessionMeters& before, const std::vector<RunningTotal>& totals);

// 1, 2 or 5 times a power of ten: the smallest such step that cuts `span` into at most `most`.
double niceStep(double span, int most);

// The multiples of niceStep(high - low, most), or of leastStep if larger, from low to high.
std::vector<double> niceTicks(double low, double high, int most, double leastStep = 0);

// About `most` lengths at most from `first` (or 1, the least) to `last`: the first, each multiple
// of a round step between, so the same lengths come again as a session grows, and the last.
std::vector<std::int64_t> bandLengths(std::int64_t first, std::int64_t last, int most);

// sessionReturnRange, worked out once a length for the whole process.
ReturnRange rememberedReturnRange(std::int64_t plays);

// The chart of `path` from `firstPlays` on, on the band of its lengths.
ChartPlan planChart(std::vector<ReturnPoint> path, std::int64_t firstPlays);

}  // namespace vex
