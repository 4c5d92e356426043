// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The exact range of a session's return against sessions played through the game's own draw,
// evaluation and payout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>

#include "play.h"
#include "rules/draw.h"
#include "rules/price.h"
#include "rules/session_odds.h"

namespace vex::par {
namespace {

struct SessionLength {
    const char* name;
    std::int64_t plays;
    std::int64_t sessions;
};

void PrintTo(const SessionLength& row, std::ostream* out) { *out << row.plays << " plays"; }

struct Share {
    double observed;
    double claimed;
    double tolerance;
};

// Four standard errors of the share of `sessions` sessions whose chance is p: a share strays
// further one way by chance in about one run of 30,000.
Share shareOf(std::int64_t count, std::int64_t sessions, double p)
{
    const auto n = static_cast<double>(sessions);
    return {static_cast<double>(count) / n, p, 4.0 * std::sqrt(p * (1.0 - p) / n)};
}

class SimulatedSessions : public ::testing::TestWithParam<SessionLength> {};

// A percentile x of p is the smallest total with P(total <= x) >= p, so P(total < x) < p and
// P(total <= x) >= p; both hold for the shares of simulated sessions within their sampling error.
TEST_P(SimulatedSessions, FallOutsideTheRangeAsOftenAsItsPercentilesSay)
{
    const SessionLength& length = GetParam();
    const ReturnRange range = sessionReturnRange(length.plays);
    const double credits = static_cast<double>(length.plays * kPriceOfPlay);
    const std::int64_t low = std::llround(range.lowPercent / 100.0 * credits);
    const std::int64_t high = std::llround(range.highPercent / 100.0 * credits);

    SeededGenerator next(static_cast<double>(length.plays));
    std::int64_t belowLow = 0;
    std::int64_t atMostLow = 0;
    std::int64_t belowHigh = 0;
    std::int64_t atMostHigh = 0;
    for (std::int64_t session = 0; session < length.sessions; ++session) {
        std::int64_t total = 0;
        for (std::int64_t play = 0; play < length.plays; ++play) {
            total += winOf(drawRow(next));
        }
        belowLow += total < low ? 1 : 0;
        atMostLow += total <= low ? 1 : 0;
        belowHigh += total < high ? 1 : 0;
        atMostHigh += total <= high ? 1 : 0;
    }

    for (const auto& [name, share, below] :
         {std::tuple{"P(total < low)", shareOf(belowLow, length.sessions, 0.025), true},
          std::tuple{"P(total <= low)", shareOf(atMostLow, length.sessions, 0.025), false},
          std::tuple{"P(total < high)", shareOf(belowHigh, length.sessions, 0.975), true},
          std::tuple{"P(total <= high)", shareOf(atMostHigh, length.sessions, 0.975), false}}) {
        SCOPED_TRACE(name);
        if (below) {
            EXPECT_LT(share.observed, share.claimed + share.tolerance);
        } else {
            EXPECT_GT(share.observed, share.claimed - share.tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SessionRange, SimulatedSessions,
                         ::testing::Values(SessionLength{"TenPlays", 10, 200'000},
                                           SessionLength{"AHundredPlays", 100, 100'000},
                                           SessionLength{"AThousandPlays", 1000, 40'000}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex::par
