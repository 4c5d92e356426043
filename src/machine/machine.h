// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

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
    // When the game ends, by "Exit", by 0 credits or by a close: the one write at the end,
    // offering once more a high score a settlement could not store. Does nothing after the first
    // call.
    void endRun();

    const MachineState& state() const { return state_; }

private:
    // One play from the spin to the settled play told to the view, in the order the player
    // sees and hears it.
    void play(std::int64_t creditsBefore, std::int64_t played);
    void spinReel(int reel);
    void stopReel(int reel);
    void settle();
    void highScoreStep();
    void offerUnstoredHighScore();
    void writeCounter(Counter counter);

    MachineView& view_;
    CuePlayer& cues_;
    RandomSource& random_;
    QString highScorePath_;
    MachineState state_;
    // The best balance of the run that the file does not hold yet; offered at every settlement
    // and once more at the end.
    std::optional<std::int64_t> unstoredHighScore_;
    bool lockWaitSpent_ = false;  // a lock held past one wait is not waited for again this run
    bool ended_ = false;
    bool highScoreWarned_ = false;  // a failed high-score write is reported once a run
    bool noLocksNoted_ = false;     // and a disk without locks once
};

}  // namespace vex
