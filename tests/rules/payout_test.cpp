// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Every worked example and edge case of the win evaluation and the pay schedule, one table.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "row_notation.h"
#include "rules/evaluation.h"
#include "rules/pay_schedule.h"

namespace vex {
namespace {

constexpr std::string_view kNoCue;
constexpr std::optional<Face> kNoRun;  // reel 1 alone: nothing to price, no matched face

struct PayoutCase {
    const char* reels;
    int runLength;
    std::optional<Face> matchedFace;
    std::int64_t win;
    std::string_view cueFile;
};

void PrintTo(const PayoutCase& c, std::ostream* os) { *os << '"' << c.reels << '"'; }

class RowPayout : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(RowPayout, RowIsEvaluatedAndPricedByTheSchedule)
{
    const PayoutCase& c = GetParam();
    const RowResult result = evaluateRow(test::rowFromText(c.reels));
    EXPECT_EQ(result.runLength, c.runLength);
    if (c.matchedFace) {
        EXPECT_EQ(result.matchedFace, *c.matchedFace);
    }
    const Payout payout = payoutFor(result);
    EXPECT_EQ(payout.win, c.win);
    EXPECT_EQ(payout.line == nullptr ? kNoCue : cueFile(payout.line->cue), c.cueFile);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Schedule, RowPayout,
    ::testing::Values(
        // Five of a kind: the wild column only for five wilds.
        PayoutCase{"1 1 1 1 1", 5, kWild, 10000, "5KINDS.wav"},
        PayoutCase{"1 3 3 3 3", 5, 3, 2500, "5KINDS.wav"},
        PayoutCase{"1 1 1 1 0", 5, 0, 250, "5KINDS.wav"},
        PayoutCase{"1 1 1 1 4", 5, 4, 2500, "5KINDS.wav"},
        // Wherever the wilds stand, five of face 0.
        PayoutCase{"0 1 0 1 1", 5, 0, 250, "5KINDS.wav"},
        PayoutCase{"0 1 1 0 1", 5, 0, 250, "5KINDS.wav"},
        PayoutCase{"1 0 1 0 0", 5, 0, 250, "5KINDS.wav"},
        PayoutCase{"1 0 1 1 0", 5, 0, 250, "5KINDS.wav"},
        PayoutCase{"1 1 0 1 0", 5, 0, 250, "5KINDS.wav"},
        // Four of a kind.
        PayoutCase{"1 1 4 1 2", 4, 4, 500, "4KINDS.wav"},
        PayoutCase{"1 1 1 0 2", 4, 0, 100, "4KINDS.wav"},
        PayoutCase{"1 1 1 3 0", 4, 3, 500, "4KINDS.wav"},
        // Three of a kind.
        PayoutCase{"3 1 1 0 3", 3, 3, 50, "3KINDS.wav"},
        PayoutCase{"1 1 4 0 2", 3, 4, 50, "3KINDS.wav"},
        PayoutCase{"3 1 1 0 2", 3, 3, 50, "3KINDS.wav"},
        PayoutCase{"1 3 3 0 2", 3, 3, 50, "3KINDS.wav"},
        PayoutCase{"0 1 1 2 5", 3, 0, 20, "3KINDS.wav"},
        // A pair pays only for a Low face, and the wild may be either of the two.
        PayoutCase{"2 2 0 2 2", 2, 2, 10, "Ahh.wav"},
        PayoutCase{"0 1 2 2 2", 2, 0, 10, "Ahh.wav"},
        PayoutCase{"1 2 5 2 2", 2, 2, 10, "Ahh.wav"},
        PayoutCase{"0 0 2 0 0", 2, 0, 10, "Ahh.wav"},
        PayoutCase{"1 3 4 0 0", 2, 3, 0, kNoCue},
        PayoutCase{"3 3 0 1 1", 2, 3, 0, kNoCue},
        PayoutCase{"1 4 0 4 4", 2, 4, 0, kNoCue},
        // No run from reel 1, whatever the later reels show.
        PayoutCase{"5 0 5 5 5", 1, kNoRun, 0, kNoCue},
        PayoutCase{"2 3 3 3 3", 1, kNoRun, 0, kNoCue},
        PayoutCase{"5 0 1 1 1", 1, kNoRun, 0, kNoCue}),
    [](const ::testing::TestParamInfo<PayoutCase>& row) { return test::rowTestName(row.param.reels); });
// clang-format on

}  // namespace
}  // namespace vex
