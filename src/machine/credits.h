// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/price.h"
#include "rules/table_order.h"

namespace vex {

// A money button, known by the amount it puts in at every click.
struct MoneyButton {
    std::string_view caption;
    std::int64_t credits;
};

// In the order a press of "PRESS TO PLAY" hides them.
inline constexpr std::array<MoneyButton, 7> kMoneyButtons{{
    {"$1", 100},
    {"$2", 200},
    {"$5", 500},
    {"$10", 1000},
    {"$20", 2000},
    {"$50", 5000},
    {"$100", 10000},
}};

enum class Counter { Credit, Win, HiScore };

struct CounterInfo {
    Counter counter;
    std::string_view caption;  // the fixed text before the number
};

inline constexpr std::array<CounterInfo, 3> kCounters{{
    {Counter::Credit, "CREDITS:"},
    {Counter::Win, "        WIN:"},
    {Counter::HiScore, "HISCORE:"},
}};

static_assert(rowsInKeyOrder(kCounters, &CounterInfo::counter));

constexpr std::size_t counterIndex(Counter counter) { return static_cast<std::size_t>(counter); }

// A sign place (blank or "-") followed by the plain decimal digits.
std::string numberText(std::int64_t value);

// The balance as a single-precision figure reads: at most 7 significant digits, plain
// below 10,000,000, exponent form ("1.234567E+07") from there on.
std::string balanceNumberText(std::int64_t credits);

// The counter's whole text, e.g. "CREDITS: 100".
std::string counterText(Counter counter, std::int64_t value);

}  // namespace vex
