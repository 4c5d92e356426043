// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "replayed_rows.h"

#include <stdexcept>

#include "replay_generator.h"

namespace vex::test {

// Flattens a script of rows into one list of draw values and hands them out in a circle, whatever
// row they came from.
ReplayedRows::ReplayedRows(const std::vector<std::string>& rows)
{
    for (const std::string& row : rows) {
        const std::vector<double> draws = drawsFor(row);
        values_.insert(values_.end(), draws.begin(), draws.end());
    }
    // next() indexes the list and takes a remainder by its size, so it must not be empty.
    if (values_.empty()) {
        throw std::invalid_argument("a script of no rows");
    }
}

double ReplayedRows::next()
{
    const double value = values_[next_];
    next_ = (next_ + 1) % values_.size();
    return value;
}

}  // namespace vex::test
