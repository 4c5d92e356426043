// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "faces.h"

namespace vex {

// The five faces of a play, reel 1 first.
using Row = std::array<Face, kReelCount>;

struct RowResult {
    // The run's length less one: 0 no win, 1 two, 2 three, 3 four, 4 five of a kind.
    std::int16_t reelsMatchingFirst;
    Face matchedFace;  // first non-wild face of the run; the wild only for five wilds
};

// The longest run from reel 1 whose reels can all show one face, wilds standing in.
constexpr RowResult evaluateRow(const Row& row)
{
    std::optional<Face> matched;  // nothing while the run holds only wilds
    std::int16_t length = 0;
    for (const Face f : row) {
        if (f != kWild) {
            if (!matched) {
                matched = f;
            } else if (f != *matched) {
                break;
            }
        }
        ++length;
    }
    return {static_cast<std::int16_t>(length - 1), matched.value_or(kWild)};
}

}  // namespace vex
