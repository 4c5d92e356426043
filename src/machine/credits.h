// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vex {

inline constexpr std::int64_t kPriceOfPlay = 10;

struct MoneyButton {
    std::string_view control;
    std::string_view caption;
    std::int64_t credits;
};

// In the order the play handler hides them.
inline constexpr std::array<MoneyButton, 7> kMoneyButtons{{
    {"Check1", "$1", 100},
    {"Check2", "$2", 200},
    {"Check5", "$5", 500},
    {"Check10", "$10", 1000},
    {"Check20", "$20", 2000},
    {"Check50", "$50", 5000},
    {"Check100", "$100", 10000},
}};

enum class Counter { Credit, Win, HiScore };

struct CounterInfo {
    Counter counter;
    std::string_view label;    // the window's control that shows it
    std::string_view caption;  // the fixed text before the number
};

inline constexpr std::array<CounterInfo, 3> kCounters{{
    {Counter::Credit, "Label1", "CREDITS:"},
    {Counter::Win, "Label3", "        WIN:"},
    {Counter::HiScore, "Label4", "HISCORE:"},
}};

// A sign place (blank or "-") followed by the plain decimal digits.
std::string NumberText(std::int64_t value);

// The balance as a single-precision figure reads: at most 7 significant digits, plain
// below 10,000,000, exponent form ("1.234567E+07") from there on.
std::string BalanceNumberText(std::int64_t credits);

// The counter's whole text, e.g. "CREDITS: 100".
std::string counterText(Counter counter, std::int64_t value);

}  // namespace vex
