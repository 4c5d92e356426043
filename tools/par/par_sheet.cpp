// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "par_sheet.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "machine/credits.h"
#include "rules/evaluation.h"
#include "rules/pay_schedule.h"
#include "rules/play_odds.h"

namespace vex::par {

namespace {
// Works out the exact odds of one play by going through weighted rows instead of sampling.
// computeParSheet groups paying rows by run length and face class, adds up their integer weights,
// and derives the hit, win and squared-win sums from the groups. ParSheet::sigma turns those sums
// into a standard deviation, with this 128-bit type for the products.
__extension__ using Wide = unsigned __int128;
}  // namespace

double ParSheet::sigma() const
{
    // Var = (D * E2 - E1^2) / D^2, exact in 128 bits before the one division.
    const Wide d = denominator;
    // The cast widens the second product before it is multiplied. With D = 4 and one chance in 4
    // of winning 2, E1 is 2 and E2 is 4, so the spread is 16 - 4 = 12 and the variance 12 / 16 =
    // 0.75.
    const Wide spread = d * winSquaredNumerator - static_cast<Wide>(winNumerator) * winNumerator;
    const double variance =
        static_cast<double>(spread) / (static_cast<double>(denominator) * static_cast<double>(denominator));
    return std::sqrt(variance) / static_cast<double>(price);
}

ParSheet computeParSheet()
{
    ParSheet sheet;
    sheet.faceOdds = exactFaceOdds();
    sheet.price = kPriceOfPlay;
    sheet.denominator = 1;
    for (int reel = 0; reel < kReelCount; ++reel) {
        sheet.denominator *= sheet.faceOdds.denominator;
    }

    forEveryWeightedRow(sheet.faceOdds, [&](const Row& row, std::uint64_t weight) {
        const RowResult result = evaluateRow(row);
        const Payout payout = payoutFor(result);
        if (payout.win <= 0 || weight == 0) {
            // Leaves only the lambda: this row is skipped and the walk goes on.
            return;
        }
        const FaceClass column = faceClass(result.matchedFace);
        auto found = std::find_if(sheet.outcomes.begin(), sheet.outcomes.end(), [&](const Outcome& o) {
            return o.runLength == result.runLength && o.faceClass == column;
        });
        if (found == sheet.outcomes.end()) {
            // The win is taken from the first row of a group, so all rows with the same run length
            // and class must pay alike.
            sheet.outcomes.push_back({result.runLength, column, kindProcedureName(result.runLength), payout.win, 0});
            // push_back may move the elements, so the iterator is taken anew.
            found = sheet.outcomes.end() - 1;
        }
        found->numerator += weight;
    });

    std::sort(sheet.outcomes.begin(), sheet.outcomes.end(), [](const Outcome& a, const Outcome& b) {
        return std::tie(a.runLength, a.faceClass) < std::tie(b.runLength, b.faceClass);
    });
    for (const Outcome& outcome : sheet.outcomes) {
        const auto win = static_cast<std::uint64_t>(outcome.win);
        sheet.hitNumerator += outcome.numerator;
        sheet.winNumerator += outcome.numerator * win;
        sheet.winSquaredNumerator += outcome.numerator * win * win;
    }
    return sheet;
}

}  // namespace vex::par
