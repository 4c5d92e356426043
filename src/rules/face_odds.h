// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstdint>

#include "faces.h"

namespace vex {

// The exact chance of each face from one drawFace: numerator[face] / denominator, in lowest
// common terms (72 for the game's draw).
struct FaceOdds {
    std::array<std::uint64_t, kFaceCount> numerator{};
    std::uint64_t denominator = 1;
};

// Found by running the real drawFace over every path of generator values, one value from
// the middle of each sixth of [0, 1) per step, so no branch of the draw is missed.
FaceOdds exactFaceOdds();

}  // namespace vex
