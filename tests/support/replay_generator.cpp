// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "replay_generator.h"

#include "row_notation.h"

namespace vex::test {

// Translates a row of faces into the numbers a draw must be fed to show it, reel by reel. Values
// sit mid-sixth, so rounding cannot tip one into its neighbour: sixth 3 is 3.5 / 6, about 0.583.
double uOfSixth(int sixth) { return (sixth + 0.5) / 6.0; }

std::vector<double> valuesOfSixths(std::initializer_list<int> sixths)
{
    std::vector<double> values;
    for (const int sixth : sixths) {
        values.push_back(uOfSixth(sixth));
    }
    return values;
}

std::vector<int> sixthsFor(Face face)
{
    switch (face) {
    case 1: return {1, 1, 1};
    case 3:
    case 4: return {3, face};
    default: return {face};
    }
}

std::vector<double> drawsFor(std::string_view row)
{
    std::vector<double> values;
    // "0 1 2 3 4" yields 1 + 3 + 1 + 2 + 2 = 9 values.
    for (const Face face : rowFromText(row)) {
        for (const int sixth : sixthsFor(face)) {
            values.push_back(uOfSixth(sixth));
        }
    }
    return values;
}

}  // namespace vex::test
