// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

namespace vex {

// Run while a cue plays and the play holds the interface thread: the window is repainted
// and the window manager's pings are answered, while clicks, keys and close requests wait
// in the window system's queue until the play has ended.
void serveWindowDuringCue();

}  // namespace vex
