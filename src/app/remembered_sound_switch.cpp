// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "remembered_sound_switch.h"

#include <cstdio>
#include <string>
#include <utility>

#include "audio/cue_sounds.h"

namespace vex {

namespace {

// Keeps the cue sounds' mute state and one stored setting in step. The constructor reads the
// setting into the sounds; each later switch changes the sounds first and stores the choice after,
// so a failed store still leaves the switch working. Whether the sound is on is always asked of
// the sounds, with no second copy here.
constexpr SettingKey kSoundOn{"sound", "on"};

}  // namespace

RememberedSoundSwitch::RememberedSoundSwitch(CueSounds& sounds, QString settingsPath)
    : sounds_(sounds), settingsPath_(std::move(settingsPath))
{
    // As Qt's settings read a yes or no: "false" and "0" are no, anything else yes.
    const SettingRead on = readSetting(settingsPath_, kSoundOn);
    // With no value read, neither comparison holds, so the sounds start unmuted.
    sounds_.setMuted(on.value == "false" || on.value == "0");
    if (on.foreign) {
        toldOfTheFile_ = true;
        std::fprintf(stderr,
                     "vexhollow: %s is no settings file the game may read (a pipe, a device, a folder or a file of "
                     "another's), and is left as it was; the sound is on\n",
                     qUtf8Printable(settingsPath_));
    }
}

bool RememberedSoundSwitch::isOn() const { return !sounds_.isMuted(); }

void RememberedSoundSwitch::setOn(bool on)
{
    sounds_.setMuted(!on);
    const StoreOutcome stored = storeSetting(settingsPath_, kSoundOn, on ? "true" : "false");
    if (!isKept(stored) && !toldOfTheFile_) {
        toldOfTheFile_ = true;
        std::fprintf(stderr, "vexhollow: %s %s; the sound setting holds for this run only\n",
                     qUtf8Printable(settingsPath_), std::string(describe(stored)).c_str());
    }
}

}  // namespace vex
