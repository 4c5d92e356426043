#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rules/evaluation.h"

namespace vex::test {

// A row written as the reels read, reel 1 first: "1 1 4 0 2".
inline Row rowFromText(std::string_view text)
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
    return row;
}

// "1 1 4 0 2" as a test name: "r1_1_4_0_2".
inline std::string rowTestName(std::string_view text)
{
    std::string name = "r";
    for (const char c : text) {
        name += c == ' ' ? '_' : c;
    }
    return name;
}

}  // namespace vex::test
