// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>

#include "rules/draw.h"
#include "rules/evaluation.h"
#include "rules/pay_schedule.h"

namespace vex::par {

// One play as the game makes it: five draws, reel 1 first, then the evaluation and the price.
template <UnitGenerator G>
inline Row drawRow(G& next)
{
    Row row{};
    for (Face& face : row) {
        face = drawFace(next);
    }
    return row;
}

inline std::int64_t winOf(const Row& row) { return payoutFor(evaluateRow(row)).win; }

}  // namespace vex::par
