// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QSettings>

#include "ui/sound_switch.h"

namespace vex {

class CueSounds;

// The player's sound on or off, over the game's cue sounds, remembered from run to run in the
// desktop's settings: the QSettings file of the application's name as both organisation and
// application (on Linux $XDG_CONFIG_HOME/vexhollow/vexhollow.conf, key "sound/on"). The
// application's name must be set before construction (answerCommandLine sets it). Settings that
// cannot be read count as sound on; settings that cannot be written leave the choice to this run,
// said once on stderr.
class RememberedSoundSwitch final : public SoundSwitch {
public:
    // Applies the remembered choice to `sounds` at once.
    explicit RememberedSoundSwitch(CueSounds& sounds);

    bool isOn() const override;
    // Applies from the next cue on, and writes the choice out at once.
    void setOn(bool on) override;

private:
    CueSounds& sounds_;
    QSettings settings_;
    bool toldUnsaved_ = false;
};

}  // namespace vex
