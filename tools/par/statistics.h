// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include "par_sheet.h"
#include "simulator.h"

namespace vex::par {

// A simulated figure beside its exact value.
struct Estimate {
    double observed = 0;
    double exact = 0;
    double low = 0;  // 95 % confidence band of the observed figure
    double high = 0;
    double z = 0;  // (observed - exact) in standard errors of the exact distribution
};

Estimate estimateRtp(const SimulationResult& simulation, const ParSheet& sheet);  // share of the price
Estimate estimateHitFrequency(const SimulationResult& simulation, const ParSheet& sheet);

// Pearson's test of the simulated face counts against the draw's exact odds.
struct FaceTest {
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double pValue = 0;
    bool consistent = false;  // not rejected at 99 % confidence
};

FaceTest faceChiSquare(const SimulationResult& simulation, const ParSheet& sheet);

// P(X > x) for X chi-square distributed with whole `degreesOfFreedom` >= 1.
double chiSquareSurvival(double x, int degreesOfFreedom);

}  // namespace vex::par
