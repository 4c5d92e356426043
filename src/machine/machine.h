// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include "credits.h"
#include "high_score_file.h"
#include "machine_state.h"
#include "ports.h"

namespace vex {

// The machine's procedures, driven by the window's events: the load step, the money
// buttons and a whole play inside one press of "PRESS TO PLAY".
class Machine {
public:
    Machine(MachineView& view, CuePlayer& cues, RandomSource& random,
            QString highScorePath = QString::fromUtf8(kHighScoreFile.data(),
                                                      static_cast<qsizetype>(kHighScoreFile.size())));

    void Load();
    void moneyButtonClick(const MoneyButton& button);
    void Command1Click();

    const MachineState& state() const { return state_; }

private:
    void SHOWPICS();
    void PICSLOOP(int reel);
    void PICCHANGE(int reel);
    void CALCULATEWIN();
    void settle();
    void highScoreStep();
    void MakeSound();
    void writeCounter(Counter counter);

    MachineView& view_;
    CuePlayer& cues_;
    RandomSource& random_;
    QString highScorePath_;
    MachineState state_;
    bool highScoreWarned_ = false;  // a failed high-score write is reported once a run
};

}  // namespace vex
