// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "machine/ports.h"

namespace vex::test {

// The game's random sequence as a script of rows ("0 2 5 0 2"): the rows one after another,
// play after play, and over again from the first once all have been drawn. Seeding starts the
// script again.
class ReplayedRows final : public RandomSource {
public:
    explicit ReplayedRows(const std::vector<std::string>& rows);

    void seed(double) override { next_ = 0; }
    double next() override;

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

}  // namespace vex::test
