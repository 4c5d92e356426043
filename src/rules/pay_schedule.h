// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "cues.h"
#include "evaluation.h"
#include "faces.h"
#include "table_order.h"

namespace vex {

// A kind procedure: the cue it plays and whether it sets the win before or after the cue.
struct KindProcedure {
    std::string_view name;
    Cue cue;
    bool winBeforeCue;
};

inline constexpr KindProcedure kTwoOfAKind{"TWOOFKIND", Cue::Pair, true};
inline constexpr KindProcedure kThreeOfAKind{"THREEOFKIND", Cue::ThreeOfAKind, false};
inline constexpr KindProcedure kFourOfAKind{"FOUROFKIND", Cue::FourOfAKind, false};
inline constexpr KindProcedure kFiveOfAKind{"FIVEOFKIND", Cue::FiveOfAKind, false};

// One row of the pay schedule, in credits; an empty price means the column does not pay.
struct PayRow {
    std::int16_t reelsMatchingFirst;
    std::optional<std::int16_t> low;
    std::optional<std::int16_t> high;
    std::optional<std::int16_t> wild;
    const KindProcedure* procedure;
};

inline constexpr std::array<PayRow, 5> kPaySchedule{{
    {0, std::nullopt, std::nullopt, std::nullopt, nullptr},
    {1, 10, std::nullopt, std::nullopt, &kTwoOfAKind},
    {2, 20, 50, std::nullopt, &kThreeOfAKind},
    {3, 100, 500, std::nullopt, &kFourOfAKind},
    {4, 250, 2500, 10000, &kFiveOfAKind},
}};

// A run's row is found by its length.
static_assert(rowsInKeyOrder(kPaySchedule, &PayRow::reelsMatchingFirst));

constexpr std::optional<std::int16_t> price(const PayRow& row, FaceClass column)
{
    switch (column) {
    case FaceClass::Low: return row.low;
    case FaceClass::High: return row.high;
    case FaceClass::Wild: return row.wild;
    }
    return std::nullopt;
}

// What a play is paid: the kind procedure to run (none for no win) and the win it sets.
struct Payout {
    const KindProcedure* procedure;
    std::int16_t win;
};

constexpr Payout payoutFor(const RowResult& result)
{
    const PayRow& row = kPaySchedule[static_cast<std::size_t>(result.reelsMatchingFirst)];
    const std::optional<std::int16_t> amount = price(row, faceClass(result.matchedFace));
    if (!amount) {
        return {nullptr, 0};
    }
    return {row.procedure, *amount};
}

}  // namespace vex
