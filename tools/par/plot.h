// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <optional>
#include <string>

#include "bankroll.h"
#include "par_sheet.h"
#include "simulator.h"

namespace vex::par {

// Draws the running return of the simulation against the exact return with its 95 % band,
// and the histogram of the bankroll run, whichever are given, into a .png or .svg file.
// Needs a QGuiApplication. Returns the reason when the file cannot be written.
std::optional<std::string> writePlot(const std::string& file, const ParSheet& sheet, const SimulationResult* simulation,
                                     const BankrollResult* bankroll);

}  // namespace vex::par
