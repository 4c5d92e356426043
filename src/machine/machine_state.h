// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>

#include "rules/evaluation.h"

namespace vex {

// Everything the machine knows during a run. The balance and the high score are
// whole credits in 64 bits, so no balance is ever rounded.
struct MachineState {
    std::int64_t HiScore = 0;
    std::int16_t MoneyIn = 0;  // 1 once any money was put in; never reset
    std::int16_t Kind = 0;
    std::int16_t Win = 0;
    std::int64_t Credits = 0;
    Row Reel{};  // Reel[0] is reel 1
};

}  // namespace vex
