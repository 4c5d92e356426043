// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <string>
#include <string_view>

#include "credits.h"
#include "rules/cues.h"
#include "settled_play.h"

namespace vex {

// What the machine needs of the window. Each call must leave the screen up to date.
class MachineView {
public:
    virtual ~MachineView() = default;
    virtual void hidePayTable() = 0;  // loading "PAY.bmp" into it
    virtual void hideMoneyButton(const MoneyButton& button) = 0;
    virtual void showPricePanel() = 0;  // the panel that reads "10 CENTS TO PLAY !"
    virtual void writeCounter(Counter counter, const std::string& text) = 0;
    // Make slot 1..6 the one visible slot of reel 1..5, its picture read again from its file.
    virtual void showReelSlot(int reel, int slot) = 0;
    // Once a play, after its settlement has written the counters.
    virtual void playSettled(const SettledPlay& play) = 0;
    virtual void endProgram() = 0;
};

// What the machine needs of the sound.
class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Plays the cue to its end and only then returns.
    virtual void play(Cue cue) = 0;
};

// The one pseudo-random sequence of the run.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(double seedNumber) = 0;
    virtual double next() = 0;  // 0 <= u < 1
};

}  // namespace vex
