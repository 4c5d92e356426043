// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "sound_after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace vex {

SoundAfterFirstPaint::SoundAfterFirstPaint(CuePlayer& player, std::function<void()> openOutput)
    : player_(player), openOutput_(std::move(openOutput))
{
    QCoreApplication::instance()->installEventFilter(this);
}

void SoundAfterFirstPaint::play(Cue cue)
{
    openOutputOnce();
    player_.play(cue);
}

bool SoundAfterFirstPaint::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // Installed on the application, it would otherwise see every event of the run.
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued, so the opening follows the paint this event starts.
        QTimer::singleShot(0, this, [this] { openOutputOnce(); });
    }
    return false;
}

void SoundAfterFirstPaint::openOutputOnce()
{
    if (!outputOpened_) {
        outputOpened_ = true;
        openOutput_();
    }
}

}  // namespace vex
