// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include "credits.h"
#include "high_score_file.h"
#include "machine_state.h"
#include "ports.h"

namespace vex {

// The machine's procedures, driven by the window's events: the start of a run, the money
// buttons and a whole play inside one press of "PRESS TO PLAY".
class Machine {
public:
    Machine(MachineView& view, CuePlayer& cues, RandomSource& random,
            QString highScorePath = QString::fromUtf8(kHighScoreFile.data(),
                                                      static_cast<qsizetype>(kHighScoreFile.size())));

    // Before the window is first shown: reads and shows the high score, seeds the draw and
    // starts with no money in.
    void startRun();
    void deposit(const MoneyButton& button);
    void pressPlay();

    const MachineState& state() const { return state_; }

private:
    void spinReels();
    void spinReel(int reel);
    void stopReel(int reel);
    void evaluateWin();
    void settle();
    void highScoreStep();
    void writeCounter(Counter counter);

    MachineView& view_;
    CuePlayer& cues_;
    RandomSource& random_;
    QString highScorePath_;
    MachineState state_;
    bool highScoreWarned_ = false;  // a failed high-score write is reported once a run
};

}  // namespace vex
