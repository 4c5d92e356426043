// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The two ways sessionReturnRange works a range out, apart so that each can be checked against
// the other.
#pragma once

#include <cstdint>

#include "session_odds.h"

namespace vex {

// From this many plays on, sessionReturnRange takes the normal range: there it lies within half
// a point of the exact one, and the exact one costs more than a few milliseconds.
inline constexpr std::int64_t kNormalRangeFromPlays = 8500;

// From the exact distribution of the session's total win. Fewer than one play give {0, 0}.
ReturnRange exactSessionReturnRange(std::int64_t plays);

// The mean less and plus 1.96 standard deviations of the session's return, from the exact mean
// and standard deviation of one play. Fewer than one play give {0, 0}.
ReturnRange normalSessionReturnRange(std::int64_t plays);

}  // namespace vex
