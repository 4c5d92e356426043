// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include "ports.h"
#include "rules/draw.h"

namespace vex {

// The game's own random sequence behind the machine's port.
class GameRandom final : public RandomSource {
public:
    void seed(double seedNumber) override { generator_.seed(seedNumber); }
    double next() override { return generator_(); }

private:
    SeededGenerator generator_;
};

}  // namespace vex
