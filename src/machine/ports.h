// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <functional>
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

// When the sound handed to the output is heard: what keeps the picture in step with it, since a
// sound server holds what it is given for a while before it is heard.
class SoundClock {
public:
    enum class Heard {
        AfterSoundSoFar,  // when the sound handed over so far has been heard to its end
        WithNextSound,    // when the next sound handed over starts to be heard
    };

    virtual ~SoundClock() = default;
    // Runs `change` on the calling thread when the sound reaches that point: at once if it has,
    // else while the output waits on a later sound or in catchUp(). Changes run in the order given.
    virtual void whenHeard(Heard at, std::function<void()> change) = 0;
    // Returns once every change given has run; a change still waiting for its next sound runs
    // when the sound before it has been heard to its end.
    virtual void catchUp() = 0;
};

// The one pseudo-random sequence of the run.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(double seedNumber) = 0;
    virtual double next() = 0;  // 0 <= u < 1
};

}  // namespace vex
