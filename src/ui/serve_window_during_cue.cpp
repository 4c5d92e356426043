#include "serve_window_during_cue.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace vex {

void serveWindowDuringCue() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace vex
