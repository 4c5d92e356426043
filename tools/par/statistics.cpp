// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "statistics.h"

#include <cmath>
#include <numbers>

namespace vex::par {

namespace {
constexpr double kRejectBelow = 0.01;

// The band around the observed value uses the sample's own spread, while z divides by the spread
// the sheet predicts, so the two can disagree slightly near the edge. `plays` must be above zero,
// as must `exactSigma` for a finite z.
Estimate estimate(double observed, double observedSigma, double exact, double exactSigma, double plays)
{
    const double observedError = observedSigma / std::sqrt(plays);
    return {observed, exact, observed - kZ95 * observedError, observed + kZ95 * observedError,
            (observed - exact) / (exactSigma / std::sqrt(plays))};
}
}  // namespace

Estimate estimateRtp(const SimulationResult& simulation, const ParSheet& sheet)
{
    const auto plays = static_cast<double>(simulation.plays);
    const auto price = static_cast<double>(sheet.price);
    const double mean = static_cast<double>(simulation.winSum) / plays;
    const double meanSquare = static_cast<double>(simulation.winSquaredSum) / plays;
    // Rounding can push the variance just below zero, hence the clamp before the root. The factor
    // n / (n - 1) makes it a sample variance: wins of 0 and 10 give 50 - 25 = 25, times 2 / 1 =
    // 50. A single play divides by 1 instead of 0.
    const double sampleSigma = std::sqrt(std::max(0.0, meanSquare - mean * mean) * plays / std::max(1.0, plays - 1));
    return estimate(mean / price, sampleSigma / price, sheet.rtp().value(), sheet.sigma(), plays);
}

Estimate estimateHitFrequency(const SimulationResult& simulation, const ParSheet& sheet)
{
    const auto plays = static_cast<double>(simulation.plays);
    const double observed = static_cast<double>(simulation.hits) / plays;
    const double exact = sheet.hitFrequency().value();
    // A play counts as 0 or 1, so its variance is p * (1 - p): a frequency of 0.2 gives a sigma of
    // 0.4.
    return estimate(observed, std::sqrt(observed * (1 - observed)), exact, std::sqrt(exact * (1 - exact)), plays);
}

FaceTest faceChiSquare(const SimulationResult& simulation, const ParSheet& sheet)
{
    double draws = 0;
    for (const std::uint64_t count : simulation.faceCounts) {
        draws += static_cast<double>(count);
    }
    FaceTest test;
    for (std::size_t face = 0; face < simulation.faceCounts.size(); ++face) {
        const double expected = draws * static_cast<double>(sheet.faceOdds.numerator[face]) /
                                static_cast<double>(sheet.faceOdds.denominator);
        const double difference = static_cast<double>(simulation.faceCounts[face]) - expected;
        // Needs non-zero odds for each face, since the expected count is the divisor.
        test.chiSquare += difference * difference / expected;
    }
    // The counts must add up to `draws`, so the last one is fixed by the others.
    test.degreesOfFreedom = static_cast<int>(simulation.faceCounts.size()) - 1;
    test.pValue = chiSquareSurvival(test.chiSquare, test.degreesOfFreedom);
    test.consistent = test.pValue >= kRejectBelow;
    return test;
}

double chiSquareSurvival(double x, int degreesOfFreedom)
{
    // Closed forms for whole degrees of freedom: a Poisson tail for even ones, the normal
    // tail plus a finite series for odd ones.
    if (x <= 0) {
        return 1.0;
    }
    const double half = x / 2;
    if (degreesOfFreedom % 2 == 0) {
        double term = 1.0;
        double sum = 1.0;
        // With 4 degrees and x = 6 this adds one term, giving exp(-3) * (1 + 3), about 0.199.
        for (int i = 1; i < degreesOfFreedom / 2; ++i) {
            term *= half / i;
            sum += term;
        }
        return std::exp(-half) * sum;
    }
    const double root = std::sqrt(x);
    double sum = 0;
    double term = root;  // x^((2i-1)/2) / (1 * 3 * ... * (2i-1)) for i = 1
    for (int i = 1; i <= (degreesOfFreedom - 1) / 2; ++i) {
        sum += term;
        term *= x / (2 * i + 1);
    }
    const double density = std::exp(-half) / std::sqrt(2 * std::numbers::pi);
    // The erfc term is the two-sided normal tail beyond `root`; with 1 degree the loop adds
    // nothing and this is the whole result.
    return std::erfc(root / std::numbers::sqrt2) + 2 * density * sum;
}

}  // namespace vex::par
