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
{}

void Machine::startRun()
{
    state_.highScore = readHighScore(highScorePath_);
    writeCounter(Counter::HiScore);
    const double secondsSinceMidnight = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    random_.seed(seedNumberForTimeOfDay(secondsSinceMidnight));
    state_.moneyIn = false;
    state_.credits = 0;
}

void Machine::deposit(const MoneyButton& button)
{
    state_.credits += button.credits;
    writeCounter(Counter::Credit);
    state_.moneyIn = true;
}

void Machine::pressPlay()
{
    const std::int64_t creditsBefore = state_.credits;
    view_.hidePayTable();
    for (const MoneyButton& button : kMoneyButtons) {
        view_.hideMoneyButton(button);
    }
    view_.showPricePanel();
    // Below the price the play is not charged, and the old text stays until the settlement.
    const std::int64_t played = state_.credits >= kPriceOfPlay ? kPriceOfPlay : 0;
    state_.credits -= played;
    if (state_.credits >= kPriceOfPlay) {
        writeCounter(Counter::Credit);
    }
    if (state_.credits >= 0 && state_.moneyIn) {
        play(creditsBefore, played);
    }
}

void Machine::play(std::int64_t creditsBefore, std::int64_t played)
{
    view_.hidePayTable();
    for (int reel = 1; reel <= kReelCount; ++reel) {
        spinReel(reel);
        stopReel(reel);
    }
    const RowResult run = evaluateRow(state_.reelFaces);
    const Payout payout = payoutFor(run);
    if (payout.line != nullptr) {
        cues_.play(payout.line->cue);
    }
    state_.win = payout.win;
    settle();
    view_.playSettled({state_.reelFaces, run, played, payout.win, creditsBefore, state_.credits, state_.highScore});
    if (state_.credits == 0) {
        endRun();
        view_.endProgram();
    }
}

void Machine::spinReel(int reel)
{
    for (int slot = 1; slot <= kFramesPerReel; ++slot) {
        view_.showReelSlot(reel, slot);
        cues_.play(Cue::Snap);
    }
    auto next = [this] { return random_.next(); };
    state_.reelFaces[static_cast<std::size_t>(reel - 1)] = drawFace(next);
}

void Machine::stopReel(int reel)
{
    view_.showReelSlot(reel, slotOf(state_.reelFaces[static_cast<std::size_t>(reel - 1)]));
}

void Machine::settle()
{
    highScoreStep();
    state_.credits += state_.win;
    writeCounter(Counter::Credit);
    writeCounter(Counter::Win);
    writeCounter(Counter::HiScore);
    state_.win = 0;
}

void Machine::highScoreStep()
{
    // The balance after this play's charge and before its win.
    if (state_.credits > state_.highScore) {
        state_.highScore = state_.credits;
        unstoredHighScore_ = state_.credits;
    }
    offerUnstoredHighScore();
}

void Machine::endRun()
{
    if (!ended_) {
        ended_ = true;
        offerUnstoredHighScore();
    }
}

void Machine::offerUnstoredHighScore()
{
    if (!unstoredHighScore_) {
        return;
    }
    const std::int64_t highScore = *unstoredHighScore_;
    const HighScoreStore stored =
        storeHighScore(highScorePath_, highScore, lockWaitSpent_ ? LockWait::NoWait : LockWait::Patient);
    lockWaitSpent_ = lockWaitSpent_ || stored == HighScoreStore::Locked;
    const std::string what(describe(stored));
    if (isKept(stored)) {
        unstoredHighScore_.reset();
        if (stored == HighScoreStore::WrittenWithoutLock && !noLocksNoted_) {
            std::fprintf(stderr, "vexhollow: %s %s\n", qUtf8Printable(highScorePath_), what.c_str());
            noLocksNoted_ = true;
        }
        return;
    }
    // Once a run: a file that cannot take the high score usually cannot take the next.
    if (!highScoreWarned_) {
        std::fprintf(stderr, "vexhollow: %s %s; the high score %lld is kept and offered to it again later\n",
                     qUtf8Printable(highScorePath_), what.c_str(), static_cast<long long>(highScore));
        highScoreWarned_ = true;
    }
}

void Machine::writeCounter(Counter counter)
{
    std::int64_t value = 0;
    switch (counter) {
    case Counter::Credit: value = state_.credits; break;
    case Counter::Win: value = state_.win; break;
    case Counter::HiScore: value = state_.highScore; break;
    }
    view_.writeCounter(counter, counterText(counter, value));
}

}  // namespace vex
