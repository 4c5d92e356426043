// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

namespace vex {

// What the window needs of the sound beside the machine's cues: the player's on and off.
class SoundSwitch {
public:
    virtual ~SoundSwitch() = default;
    virtual bool isOn() const = 0;
    virtual void setOn(bool on) = 0;
};

}  // namespace vex
