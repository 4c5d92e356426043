// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "machine.h"

#include <QTime>

#include <cstdio>
#include <string>

#include "high_score_file.h"
#include "rules/cues.h"
#include "rules/draw.h"
#include "rules/pay_schedule.h"

namespace vex {

namespace {
// A reel steps through all its slots, and it has one slot per face.
constexpr int kFramesPerReel = kFaceCount;
}  // namespace

Machine::Machine(MachineView& view, CuePlayer& cues, RandomSource& random, QString highScorePath)
    : view_(view), cues_(cues), random_(random), highScorePath_(std::move(highScorePath))
{
}

void Machine::Load()
{
    state_.HiScore = readHighScore(highScorePath_);
    writeCounter(Counter::HiScore);
    const double secondsSinceMidnight = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    random_.seed(seedNumberForTimeOfDay(secondsSinceMidnight));
    state_.MoneyIn = 0;
    state_.Credits = 0;
}

void Machine::moneyButtonClick(const MoneyButton& button)
{
    state_.Credits += button.credits;
    writeCounter(Counter::Credit);
    state_.MoneyIn = 1;
}

void Machine::Command1Click()
{
    view_.PAY();
    for (const MoneyButton& button : kMoneyButtons) {
        view_.hideMoneyButton(button);
    }
    view_.showPricePanel();
    if (state_.Credits >= kPriceOfPlay) {
        state_.Credits -= kPriceOfPlay;
    }
    // Below the price the old text stays until the settlement.
    if (state_.Credits >= kPriceOfPlay) {
        writeCounter(Counter::Credit);
    }
    if (state_.Credits >= 0 && state_.MoneyIn == 1) {
        SHOWPICS();
    }
}

void Machine::SHOWPICS()
{
    view_.PAY();
    for (int reel = 1; reel <= kReelCount; ++reel) {
        PICSLOOP(reel);
        PICCHANGE(reel);
    }
    CALCULATEWIN();
    if (state_.Credits == 0) {
        view_.endProgram();
    }
}

void Machine::PICSLOOP(int reel)
{
    for (int slot = 1; slot <= kFramesPerReel; ++slot) {
        view_.showReelSlot(reel, slot);
        MakeSound();
    }
    auto next = [this] { return random_.next(); };
    state_.Reel[static_cast<std::size_t>(reel - 1)] = DRAWFACE(next);
}

void Machine::PICCHANGE(int reel)
{
    view_.showReelSlot(reel, slotOf(state_.Reel[static_cast<std::size_t>(reel - 1)]));
}

void Machine::CALCULATEWIN()
{
    state_.Win = 0;
    state_.Kind = 0;
    const RowResult result = evaluateRow(state_.Reel);
    state_.Kind = result.Kind;
    const Payout payout = payoutFor(result);
    if (payout.procedure != nullptr) {
        const Cue cue = payout.procedure->cue;
        if (payout.procedure->winBeforeCue) {
            state_.Win = payout.Win;
            cues_.play(cue);
        } else {
            cues_.play(cue);
            state_.Win = payout.Win;
        }
    }
    settle();
}

void Machine::settle()
{
    highScoreStep();
    state_.Credits += state_.Win;
    writeCounter(Counter::Credit);
    writeCounter(Counter::Win);
    writeCounter(Counter::HiScore);
    state_.Win = 0;
}

void Machine::highScoreStep()
{
    // The balance after this play's charge and before its win.
    if (state_.Credits > state_.HiScore) {
        const HighScoreStore stored = storeHighScore(highScorePath_, state_.Credits);
        // Once a run: a file that cannot take the high score usually cannot take the next.
        if (stored != HighScoreStore::Written && stored != HighScoreStore::FileHoldsMore && !highScoreWarned_) {
            const std::string what(describe(stored));
            std::fprintf(stderr, "vexhollow: %s %s; the high score %lld is kept for this run only\n",
                         qUtf8Printable(highScorePath_), what.c_str(), static_cast<long long>(state_.Credits));
            highScoreWarned_ = true;
        }
        state_.HiScore = state_.Credits;
    }
}

void Machine::MakeSound() { cues_.play(Cue::Snap); }

void Machine::writeCounter(Counter counter)
{
    std::int64_t value = 0;
    switch (counter) {
    case Counter::Credit: value = state_.Credits; break;
    case Counter::Win: value = state_.Win; break;
    case Counter::HiScore: value = state_.HiScore; break;
    }
    view_.writeCounter(counter, counterText(counter, value));
}

}  // namespace vex
