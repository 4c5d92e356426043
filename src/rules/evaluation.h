// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <optional>

#include "faces.h"

namespace vex {

// The five faces of a play, reel 1 first.
using Row = std::array<Face, kReelCount>;

struct RowResult {
    int runLength = 1;         // in reels, 1 to 5; a run of one is no run
    Face matchedFace = kWild;  // first non-wild face of the run; the wild only for five wilds

    friend bool operator==(const RowResult&, const RowResult&) = default;
};

// The longest run from reel 1 whose reels can all show one face, wilds standing in.
constexpr RowResult evaluateRow(const Row& row)
{
    std::optional<Face> matched;  // nothing while the run holds only wilds
    int length = 0;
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
    return {length, matched.value_or(kWild)};
}

}  // namespace vex
