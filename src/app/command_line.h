// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <optional>

namespace vex {

// Answers --help and --version, lets Qt's own options (-session, -style, -platform, ...) through to
// the application object, and refuses any other option or argument, before anything needs a
// display. Empty when the game should start; otherwise the exit status, the answer printed.
// Needs no application object, and makes none of its own for a command line of no arguments, so
// the game's usual start costs nothing here. Qt may take its own options out of argv.
std::optional<int> answerCommandLine(int& argc, char** argv);

}  // namespace vex
