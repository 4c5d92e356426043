// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/session_record.h"
#include "machine/settled_play.h"

namespace vex::test {

// A play that took the price from `creditsBefore` and paid `win`; the row as "0 2 0 2 0".
SettledPlay pricedPlay(std::string_view row, std::int64_t win, std::int64_t creditsBefore);

// $2 put in and twelve plays, each row's win as the pay table pays it:
//   play  row         win  credits after
//      1  0 2 0 2 0     0  190
//      2  3 3 3 5 4    50  230
//      3  2 2 4 0 5    10  230
//      4  0 2 0 2 0     0  220
//      5  5 5 5 0 2    20  230
//      6  4 0 2 5 3     0  220
//      7  0 0 2 3 4    10  220
//      8  2 3 0 4 5     0  210
//      9  1 4 4 4 0   500  700
//     10  3 2 5 0 4     0  690
//     11  5 0 2 3 4     0  680
//     12  1 2 0 3 4    10  680
SessionRecord twelvePlaySession();

}  // namespace vex::test
