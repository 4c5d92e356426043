// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <string>

// Rows of five faces, in row notation (reel 1 first), whose outcome hangs on the pay lines, named
// once with the rule each relies on. Face 1 is the wild; 0, 2 and 5 are Low faces, 3 and 4 High.
namespace vex::test {

// Reel 2 shows another face than reel 1 and neither is wild: a run of one, which pays nothing.
inline const std::string kLosingRow = "0 2 0 2 0";
// A Low pair pays 10 to the pair's cue.
inline const std::string kLowPairRow = "0 0 2 0 0";
// Three of a Low face pay 20.
inline const std::string kLowThreeRow = "0 0 0 2 5";
// Four of a High face, the wild standing in for none, pay 500.
inline const std::string kHighFourRow = "4 4 4 4 0";
// Five of a Low face pay 250.
inline const std::string kLowFiveRow = "0 0 0 0 0";
// Five wilds pay the top prize, 10000.
inline const std::string kFiveWildsRow = "1 1 1 1 1";

}  // namespace vex::test
