// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <string>
#include <string_view>

#include "rules/evaluation.h"

namespace vex::test {

// A row written as the reels read, reel 1 first: "1 1 4 0 2". Anything but five faces 0..5
// throws std::invalid_argument.
Row rowFromText(std::string_view text);

// "1 1 4 0 2" as a test name: "r1_1_4_0_2".
std::string rowTestName(std::string_view text);

}  // namespace vex::test
