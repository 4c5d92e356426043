// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>

namespace vex {

// z of the two-sided normal band at 95 %.
inline constexpr double kZ95 = 1.959963984540054;

// The return of a session, in percent of the credits played: what 95 % of sessions of one
// length come to, every play paying the price.
struct ReturnRange {
    double lowPercent = 0;
    double highPercent = 0;
};

// The machine's exact long-run return, in percent.
double longRunReturnPercent();

// From the 2.5th to the 97.5th percentile of the return of a session of `plays` plays.
ReturnRange sessionReturnRange(std::int64_t plays);

}  // namespace vex
