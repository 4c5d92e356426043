// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "recorded_session.h"

#include "machine/credits.h"
#include "row_notation.h"

namespace vex::test {

// Builds a session record for tests by settling a fixed script of plays one after another. The
// credits after one play become the credits before the next, so the running balance is computed
// and not written out. The wins are literals, taken as given and not checked against their rows.
SettledPlay pricedPlay(std::string_view row, std::int64_t win, std::int64_t creditsBefore)
{
    return {.faces = rowFromText(row),
            .played = kPriceOfPlay,
            .win = win,
            .creditsBefore = creditsBefore,
            .creditsAfter = creditsBefore - kPriceOfPlay + win};
}

SessionRecord twelvePlaySession()
{
    struct Play {
        std::string_view row;
        std::int64_t win;
    };
    constexpr Play kPlays[] = {
        {"0 2 0 2 0", 0},   {"3 3 3 5 4", 50}, {"2 2 4 0 5", 10}, {"0 2 0 2 0", 0},
        {"5 5 5 0 2", 20},  {"4 0 2 5 3", 0},  {"0 0 2 3 4", 10}, {"2 3 0 4 5", 0},
        {"1 4 4 4 0", 500}, {"3 2 5 0 4", 0},  {"5 0 2 3 4", 0},  {"1 2 0 3 4", 10},
    };
    SessionRecord record;
    record.deposited(200);
    std::int64_t credits = 200;
    for (const Play& play : kPlays) {
        const SettledPlay settled = pricedPlay(play.row, play.win, credits);
        record.settled(settled);
        // Carries the balance on: 200 - 10 + 0 makes the second play start from 190.
        credits = settled.creditsAfter;
    }
    return record;
}

}  // namespace vex::test
