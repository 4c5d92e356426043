// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "chart_plan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace vex {

namespace {

// One band length for about every seven pixels of a chart some 450 pixels wide: the band is
// smooth between them, and 64 lengths of 10,000 plays or so cost some 40 ms once.
constexpr int kBandLengths = 64;
constexpr int kPlaysTicks = 6;
constexpr int kPercentTicks = 5;

}  // namespace

std::vector<ReturnPoint> returnPath(const SessionMeters& before, const std::vector<RunningTotal>& totals)
{
    std::vector<ReturnPoint> path;
    path.reserve(totals.size() + 1);
    const auto add = [&path](const SessionMeters& meters) {
        if (const std::optional<double> percent = returnPercent(meters)) {
            path.push_back({meters.plays, *percent});
        }
    };
    if (before.plays > 0) {
        add(before);
    }
    std::int64_t plays = before.plays;
    for (const RunningTotal& total : totals) {
        add({.plays = ++plays,
             .creditsPlayed = before.creditsPlayed + total.creditsPlayed,
             .creditsWon = before.creditsWon + total.creditsWon});
    }
    return path;
}

double niceStep(double span, int most)
{
    if (!(span > 0)) {
        return 1;
    }
    const double least = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double multiple : {1.0, 2.0, 5.0}) {
        if (multiple * power >= least * (1 - 1e-9)) {
            return multiple * power;
        }
    }
    return 10 * power;
}

std::vector<double> niceTicks(double low, double high, int most, double leastStep)
{
    const double step = std::max(leastStep, niceStep(high - low, most));
    std::vector<double> ticks;
    for (double k = std::ceil(low / step - 1e-9); k * step <= high + step * 1e-9; ++k) {
        ticks.push_back(k * step);
    }
    return ticks;
}

std::vector<std::int64_t> bandLengths(std::int64_t first, std::int64_t last, int most)
{
    std::vector<std::int64_t> lengths;
    if (last < 1) {
        return lengths;
    }
    const auto step = std::max<std::int64_t>(1, std::llround(niceStep(static_cast<double>(last - first), most)));
    // The band reaches back to the axis's start: its first length, or one play.
    lengths.push_back(std::max<std::int64_t>(1, first));
    for (std::int64_t plays = (lengths.back() / step + 1) * step; plays < last; plays += step) {
        lengths.push_back(plays);
    }
    if (lengths.back() != last) {
        lengths.push_back(last);
    }
    return lengths;
}

ReturnRange rememberedReturnRange(std::int64_t plays)
{
    // Read and written by the interface's thread alone.
    static std::unordered_map<std::int64_t, ReturnRange> remembered;
    const auto [where, isNew] = remembered.try_emplace(plays);
    if (isNew) {
        where->second = sessionReturnRange(plays);
    }
    return where->second;
}

ChartPlan planChart(std::vector<ReturnPoint> path, std::int64_t firstPlays)
{
    ChartPlan plan;
    plan.path = std::move(path);
    const std::int64_t lastPlays = plan.path.empty() ? firstPlays : plan.path.back().plays;
    for (const std::int64_t plays : bandLengths(firstPlays, lastPlays, kBandLengths)) {
        plan.band.push_back({plays, rememberedReturnRange(plays)});
    }

    const double playsLow = static_cast<double>(firstPlays);
    const double playsHigh = static_cast<double>(std::max(firstPlays + 1, lastPlays));
    plan.plays = {playsLow, playsHigh, niceTicks(playsLow, playsHigh, kPlaysTicks, 1)};

    // The percent axis fits the path from a fifth of the way on, the band at the session's own
    // length and the long-run line. A session's first plays swing widely (one win of 500 on the
    // first play is 5,000 %), and so does the band (0 % to 500 % at 2 plays): fitted to them, the
    // rest of the path would be a flat line along the long-run return. What falls outside is
    // clipped at the chart's edges, so the band's early width still shows as it narrows.
    double low = longRunReturnPercent();
    double high = low;
    const double fitFrom = playsLow + (playsHigh - playsLow) / 5;
    for (const ReturnPoint& point : plan.path) {
        if (static_cast<double>(point.plays) >= fitFrom) {
            low = std::min(low, point.percent);
            high = std::max(high, point.percent);
        }
    }
    if (!plan.band.empty()) {
        low = std::min(low, plan.band.back().range.lowPercent);
        high = std::max(high, plan.band.back().range.highPercent);
    }
    const double step = niceStep(high - low, kPercentTicks);
    const double percentLow = std::floor(low / step) * step;
    const double percentHigh = std::max(percentLow + step, std::ceil(high / step) * step);
    plan.percent = {percentLow, percentHigh, niceTicks(percentLow, percentHigh, kPercentTicks, step)};
    return plan;
}

}  // namespace vex
