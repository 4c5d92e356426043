// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "cues.h"
#include "evaluation.h"
#include "faces.h"

namespace vex {

// A run that pays: the class of its matched face, its length in reels, the prize in credits and
// the cue of its kind procedure.
struct PayLine {
    FaceClass faceClass;
    int runLength;
    std::int64_t prize;
    Cue cue;
};

// In the order the pay table shows them, column by column, longest run first; the picture and the
// spoken pay table walk it as it stands.
inline constexpr std::array kPayLines{
    PayLine{FaceClass::Wild, 5, 10000, Cue::FiveOfAKind},
    PayLine{FaceClass::Low, 5, 250, Cue::FiveOfAKind},
    PayLine{FaceClass::Low, 4, 100, Cue::FourOfAKind},
    PayLine{FaceClass::Low, 3, 20, Cue::ThreeOfAKind},
    PayLine{FaceClass::Low, 2, 10, Cue::Pair},
    PayLine{FaceClass::High, 5, 2500, Cue::FiveOfAKind},
    PayLine{FaceClass::High, 4, 500, Cue::FourOfAKind},
    PayLine{FaceClass::High, 3, 50, Cue::ThreeOfAKind},
};

// A line that no row can ever reach would still be drawn and spoken, so it must not build: a run
// is 2 to 5 reels, a prize is paid, a run is priced once (checked below), and a run matched on
// the wild is five wilds, since any shorter one is stopped by a face that then becomes the
// matched one.
constexpr bool payable(const PayLine& line)
{
    return line.runLength >= 2 && line.runLength <= kReelCount && line.prize > 0 &&
           (line.faceClass != FaceClass::Wild || line.runLength == kReelCount);
}

// The line of each run length and face class, by their numbers, so a play finds its line
// without a search; -1 where none pays.
inline constexpr auto kLineOfRun = [] {
    std::array<std::array<int, kFaceClassCount>, kReelCount + 1> lineOf{};
    for (auto& byClass : lineOf) {
        byClass.fill(-1);
    }
    for (std::size_t i = 0; i < kPayLines.size(); ++i) {
        lineOf.at(static_cast<std::size_t>(kPayLines[i].runLength))
            .at(static_cast<std::size_t>(kPayLines[i].faceClass)) = static_cast<int>(i);
    }
    return lineOf;
}();

static_assert([] {
    for (std::size_t i = 0; i < kPayLines.size(); ++i) {
        const PayLine& line = kPayLines[i];
        if (!payable(line) ||
            kLineOfRun[static_cast<std::size_t>(line.runLength)][static_cast<std::size_t>(line.faceClass)] !=
                static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}());

// The name of the kind procedure of a run of this many reels, as the PAR sheet lists it.
constexpr std::string_view kindProcedureName(int runLength)
{
    constexpr std::array<std::string_view, kReelCount + 1> kNames{"",           "",          "TWOOFKIND", "THREEOFKIND",
                                                                  "FOUROFKIND", "FIVEOFKIND"};
    return kNames[static_cast<std::size_t>(runLength)];
}

// The line that pays a play's run; none for no win.
constexpr const PayLine* payLineFor(const RowResult& result)
{
    const int line =
        kLineOfRun[static_cast<std::size_t>(result.runLength)][static_cast<std::size_t>(faceClass(result.matchedFace))];
    return line < 0 ? nullptr : &kPayLines[static_cast<std::size_t>(line)];
}

// What a play is paid: the line (none for no win) and the win it sets.
struct Payout {
    const PayLine* line;
    std::int64_t win;
};

constexpr Payout payoutFor(const RowResult& result)
{
    const PayLine* line = payLineFor(result);
    return {line, line != nullptr ? line->prize : 0};
}

}  // namespace vex
