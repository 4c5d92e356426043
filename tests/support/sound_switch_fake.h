// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include "ui/sound_switch.h"

namespace vex::test {

// A switch that only remembers where it stands, for a window whose cues are fakes.
class SoundSwitchFake final : public SoundSwitch {
public:
    bool isOn() const override { return on; }
    void setOn(bool value) override { on = value; }

    bool on = true;
};

}  // namespace vex::test
