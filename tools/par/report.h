// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bankroll.h"
#include "par_sheet.h"
#include "simulator.h"

namespace vex::par {

struct ReportInput {
    const ParSheet& sheet;
    std::uint64_t seed;
    const SimulationResult* simulation;  // null when not simulated
    const BankrollResult* bankroll;      // null when not simulated
};

std::string textReport(const ReportInput& input);
std::string jsonReport(const ReportInput& input);

std::string_view className(FaceClass faceClass);

}  // namespace vex::par
