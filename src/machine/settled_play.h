// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>

#include "rules/evaluation.h"

namespace vex {

// What one play came to, told to the view once, after its settlement.
struct SettledPlay {
    Row faces{};  // reel 1 first
    RowResult run{};
    std::int64_t played = 0;         // the credits the press took: the price, or 0 below it
    std::int64_t win = 0;            // credits
    std::int64_t creditsBefore = 0;  // before the press
    std::int64_t creditsAfter = 0;   // after the win
    std::int64_t highScore = 0;      // after this play's high-score step

    friend bool operator==(const SettledPlay&, const SettledPlay&) = default;
};

}  // namespace vex
