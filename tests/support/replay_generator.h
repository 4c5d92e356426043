// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/faces.h"

namespace vex::test {

// u in the middle of the given sixth of [0, 1), so that the whole part of u x 6 is `sixth`.
double uOfSixth(int sixth);
std::vector<double> valuesOfSixths(std::initializer_list<int> sixths);

// The shortest way the draw arrives at a face: 0, 2, 5 at once; 3, 4 after a first 3; the wild
// only by three wilds. In sixths, as valuesOfSixths takes them.
std::vector<int> sixthsFor(Face face);

// The generator values that make the draws of one play show this row ("0 2 5 0 1").
std::vector<double> drawsFor(std::string_view row);

// Stands in for the random generator: hands out a fixed list of values and counts them.
// Asking for more than the list holds fails the test.
class ReplayGenerator {
public:
    explicit ReplayGenerator(std::vector<double> values = {}) : values_(std::move(values)) {}

    static ReplayGenerator ofSixths(std::initializer_list<int> sixths)
    {
        return ReplayGenerator(valuesOfSixths(sixths));
    }

    double operator()()
    {
        if (taken_ == values_.size()) {
            ADD_FAILURE() << "the draw asked for a value beyond the " << values_.size() << " replayed";
            return 0.0;
        }
        return values_[taken_++];
    }

    std::size_t taken() const { return taken_; }
    std::size_t left() const { return values_.size() - taken_; }

private:
    std::vector<double> values_;
    std::size_t taken_ = 0;
};

}  // namespace vex::test
