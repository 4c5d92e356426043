// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include "ports.h"

namespace vex {

// The window as the machine sees it, each change shown when the sound that goes with it is heard
// rather than when it is handed to the sound server: a reel frame when its snap starts to sound,
// a stop frame and the counters when the snap or the cue before them has been heard to its end.
// What answers a press (the money panel closing, the charge) comes at once, as no sound is then
// still to be heard. A settled play and the end wait until everything before them is on screen.
class InStepView final : public MachineView {
public:
    InStepView(MachineView& view, SoundClock& clock);

    void hidePayTable() override;
    void hideMoneyButton(const MoneyButton& button) override;
    void showPricePanel() override;
    void writeCounter(Counter counter, const std::string& text) override;
    void showReelSlot(int reel, int slot) override;
    void playSettled(const SettledPlay& play) override;
    void endProgram() override;

private:
    MachineView& view_;
    SoundClock& clock_;
};

}  // namespace vex
