// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "serve_window_during_cue.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace vex {

void serveWindowDuringCue() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace vex
