// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "credits.h"
#include "files/pending_store.h"
#include "high_score_file.h"
#include "machine_state.h"
#include "meters_file.h"
#include "ports.h"
#include "session_record.h"

namespace vex {

// The machine's procedures, driven by the window's events: the start of a run, the money
// buttons and a whole play inside one press of "PRESS TO PLAY". It keeps the run's record and
// stores the high score and, given a meters file, the player's meters at every settlement.
class Machine {
public:
    Machine(MachineView& view, CuePlayer& cues, RandomSource& random,
            QString highScorePath = QString::fromUtf8(kHighScoreFile.data(),
                                                      static_cast<qsizetype>(kHighScoreFile.size())),
            std::optional<QString> metersPath = std::nullopt);

    // Before the window is first shown: reads and shows the high score, seeds the draw and
    // starts with no money in.
    void startRun();
    void deposit(const MoneyButton& button);
    void pressPlay();
    // When the game ends, by "Exit", by 0 credits or by a close: the one write at the end,
    // offering once more a high score a settlement could not store, and folding the run into the
    // meters of the runs that ended. Does nothing after the first call.
    void endRun();

    const MachineState& state() const { return state_; }
    const SessionRecord& record() const { return record_; }
    // The player's meters over every run, this one as it stands included; this run's alone when
    // no meters file is kept or it cannot be read.
    KeptMeters allRuns() const;

private:
    // One play from the spin to the settled play told to the view, in the order the player
    // sees and hears it.
    void play(std::int64_t creditsBefore, std::int64_t played);
    void spinReel(int reel);
    void stopReel(int reel);
    void settle();
    void highScoreStep();
    void writeCounter(Counter counter);
    RunMeters runMeters() const;

    MachineView& view_;
    CuePlayer& cues_;
    RandomSource& random_;
    MachineState state_;
    SessionRecord record_;
    // The best balance of the run, while the file does not hold it yet.
    PendingStore highScore_;
    // This run's meters, whole, while the file does not hold them as they stand.
    std::optional<PendingStore> meters_;
    std::string runId_;
    QDate runStarted_;
    bool ended_ = false;
};

}  // namespace vex
