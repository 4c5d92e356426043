// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "row_notation.h"

#include <sstream>
#include <stdexcept>

namespace vex::test {

// Parses row text strictly into faces and rewrites such text as a test name. Parsing splits on
// whitespace, so extra blanks between faces are accepted.
Row rowFromText(std::string_view text)
{
    std::istringstream in{std::string(text)};
    Row row{};
    for (Face& face : row) {
        int value = -1;
        if (!(in >> value) || value < 0 || value >= kFaceCount) {
            throw std::invalid_argument("not a row of five faces: " + std::string(text));
        }
        face = static_cast<Face>(value);
    }
    // Read as a string, so a leftover that is no number is refused too.
    if (std::string rest; in >> rest) {
        throw std::invalid_argument("more than five faces: " + std::string(text));
    }
    return row;
}

std::string rowTestName(std::string_view text)
{
    // GoogleTest takes no blanks in a parameter's name.
    std::string name = "r";
    for (const char c : text) {
        name += c == ' ' ? '_' : c;
    }
    return name;
}

}  // namespace vex::test
