// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstdint>

#include "faces.h"

namespace vex {

// The five faces of a play, reel 1 first.
using Row = std::array<Face, kReelCount>;

struct RowResult {
    std::int16_t Kind;  // run length - 1: 0 no win, 1 two, 2 three, 3 four, 4 five of a kind
    Face matchedFace;   // first non-wild face of the run; the wild only for five wilds
};

// The longest run from reel 1 whose reels can all show one face, wilds standing in.
constexpr RowResult evaluateRow(const Row& row)
{
    Face matched = -1;
    std::int16_t length = 0;
    for (const Face f : row) {
        if (f != kWild) {
            if (matched < 0) {
                matched = f;
            } else if (f != matched) {
                break;
            }
        }
        ++length;
    }
    return {static_cast<std::int16_t>(length - 1), matched < 0 ? kWild : matched};
}

}  // namespace vex
