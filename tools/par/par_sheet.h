// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "fraction.h"
#include "rules/face_odds.h"
#include "rules/faces.h"
#include "rules/session_odds.h"

namespace vex::par {

// One paying outcome of a play: a kind with the class of its matched face.
struct Outcome {
    int runLength;  // in reels
    FaceClass faceClass;
    std::string_view procedure;  // the kind procedure that pays it
    std::int64_t win;            // credits
    std::uint64_t numerator;     // chance = numerator / ParSheet::denominator
};

// The exact figures of the game, from every row of five faces weighted by the draw's odds.
struct ParSheet {
    FaceOdds faceOdds;
    std::uint64_t denominator = 1;  // faceOdds.denominator ^ 5
    std::vector<Outcome> outcomes;  // paying outcomes only, by kind then class
    std::int64_t price = 0;         // credits per play

    // Sums over the paying outcomes, each over `denominator`.
    std::uint64_t hitNumerator = 0;
    std::uint64_t winNumerator = 0;         // expected win
    std::uint64_t winSquaredNumerator = 0;  // expected square of the win

    Fraction chance(const Outcome& outcome) const { return {outcome.numerator, denominator}; }
    Fraction hitFrequency() const { return {hitNumerator, denominator}; }
    Fraction noWin() const { return {denominator - hitNumerator, denominator}; }
    Fraction rtpCredits() const { return {winNumerator, denominator}; }
    Fraction rtp() const { return {winNumerator, denominator * static_cast<std::uint64_t>(price)}; }

    // Standard deviation of the win of one play, in units of the price.
    double sigma() const;
    // z * sigma: the spread of the result of one play at that confidence.
    double volatilityIndex(double z) const { return z * sigma(); }
};

// z of the two-sided normal band at 90 % (at 95 %: kZ95).
inline constexpr double kZ90 = 1.6448536269514722;

ParSheet computeParSheet();

}  // namespace vex::par
