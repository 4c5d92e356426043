/*
 * Handles pending Qt events mid-call, leaving user input aside.
 */
#include "cue_wait_hook.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace vex {

// Excluded input is not discarded; a later unfiltered pass delivers it.
void serveWindowDuringCue() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace vex
