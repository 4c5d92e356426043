// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QObject>

#include <functional>
#include <string_view>

#include "machine/ports.h"

namespace vex {

// Opens the sound output once the window has been painted for the first time: opening loads the
// sound system and meets the sound server, and on a busy machine that work would slow the
// window's first appearance. A cue asked for before then opens the output first. Cues and the
// set-up pass on to the real player unchanged.
class SoundAfterFirstPaint final : public QObject, public CuePlayer {
public:
    // Watches the application's events for the first paint; needs the application made.
    SoundAfterFirstPaint(CuePlayer& player, std::function<void()> openOutput);

    void play(Cue cue) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openOutputOnce();

    CuePlayer& player_;
    std::function<void()> openOutput_;
    bool outputOpened_ = false;
};

}  // namespace vex
