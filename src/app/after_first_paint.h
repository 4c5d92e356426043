// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <functional>

namespace vex {

// Runs `action` once, on the interface thread, after the first paint of any of the application's
// widgets: work that can wait, such as opening the sound output (which loads the sound system and
// meets the sound server), then does not slow the window's first appearance. Needs the
// application made.
void afterFirstPaint(std::function<void()> action);

}  // namespace vex
