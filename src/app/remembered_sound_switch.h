// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include "settings_file.h"
#include "ui/sound_switch.h"

namespace vex {

class CueSounds;

// The player's sound on or off, over the game's cue sounds, remembered from run to run in the
// desktop's settings (gameSettingsPath(), key "on" of "[sound]"), kept through the guarded store
// like every file the game keeps: no pipe, device or foreign file in its place holds up the game
// or is written. Settings that cannot be read count as sound on; settings that cannot be written
// leave the choice to this run; either is said once a run on stderr.
class RememberedSoundSwitch final : public SoundSwitch {
public:
    // Applies the remembered choice to `sounds` at once.
    RememberedSoundSwitch(CueSounds& sounds, QString settingsPath = gameSettingsPath());

    bool isOn() const override;
    // Applies from the next cue on, and writes the choice out at once.
    void setOn(bool on) override;

private:
    CueSounds& sounds_;
    QString settingsPath_;
    bool toldOfTheFile_ = false;  // what stands in the file's way is said once a run
};

}  // namespace vex
