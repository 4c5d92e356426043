// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "remembered_sound_switch.h"

#include <QCoreApplication>

#include <cstdio>

#include "audio/cue_sounds.h"

namespace vex {

namespace {

constexpr QLatin1StringView kSoundOnKey("sound/on");

}  // namespace

// The game names no organisation, and QSettings needs one: the application's own name stands in,
// which gives the game a folder of its own in the desktop's settings.
RememberedSoundSwitch::RememberedSoundSwitch(CueSounds& sounds)
    : sounds_(sounds),
      settings_(QSettings::UserScope, QCoreApplication::applicationName(), QCoreApplication::applicationName())
{
    sounds_.setMuted(!settings_.value(kSoundOnKey, true).toBool());
}

bool RememberedSoundSwitch::isOn() const { return !sounds_.isMuted(); }

void RememberedSoundSwitch::setOn(bool on)
{
    sounds_.setMuted(!on);
    settings_.setValue(kSoundOnKey, on);
    settings_.sync();
    if (settings_.status() != QSettings::NoError && !toldUnsaved_) {
        toldUnsaved_ = true;
        std::fprintf(stderr, "vexhollow: cannot save the sound setting in %s; it holds for this run only\n",
                     qPrintable(settings_.fileName()));
    }
}

}  // namespace vex
