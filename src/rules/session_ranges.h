// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The two ways sessionReturnRange works a range out, apart so that each can be checked against
// the other.
#pragma once

#include <cstdint>

#include "session_odds.h"

namespace vex {

// From this many plays on, sessionReturnRange takes the skew-corrected range: from there on it
// is the exact one or a total of one unit (the price of a play) off it, and the exact one costs
// a few milliseconds.
inline constexpr std::int64_t kSkewCorrectedRangeFromPlays = 100'000;

// From the distribution of the session's total win, exact but for a chance of at most 1e-12
// misplaced in all. Fewer than one play give {0, 0}.
ReturnRange exactSessionReturnRange(std::int64_t plays);

// From the Cornish-Fisher expansion of the total's percentiles in its first six cumulants, read
// on the lattice of whole units. Fewer than one play give {0, 0}.
ReturnRange skewCorrectedSessionReturnRange(std::int64_t plays);

}  // namespace vex
