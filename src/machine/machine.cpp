// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "machine.h"

#include <QRandomGenerator>
#include <QTime>

#include "rules/cues.h"
#include "rules/draw.h"
#include "rules/pay_schedule.h"
#include <cstdio>
#include <string>

namespace vex {

namespace {
// A reel steps through all its slots, and it has one slot per face.
constexpr int kFramesPerReel = kFaceCount;
}  // namespace

namespace {
// Sixteen hexadecimal digits: two games at once never share one.
std::string newRunId()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0').toStdString();
}
}  // namespace

// The callbacks read the members when a store is offered, not here, so each offer brings the
// values of that moment. They hold this machine's address, so it must not move while they can run.
Machine::Machine(MachineView& view, CuePlayer& cues, RandomSource& random, QString highScorePath,
                 std::optional<QString> metersPath)
    : view_(view),
      cues_(cues),
      random_(random),
      highScore_(
          std::move(highScorePath),
          [this](const QString& path, LockWait wait) { return storeHighScore(path, state_.highScore, wait); },
          [this] { return "the high score " + std::to_string(state_.highScore) + " is kept"; }),
      runId_(newRunId())
{
    if (metersPath) {
        meters_.emplace(
            std::move(*metersPath),
            [this](const QString& path, LockWait wait) { return storeRunMeters(path, runMeters(), ended_, wait); },
            [] { return std::string("this run's meters are kept"); });
    }
}

void Machine::startRun()
{
    // Taken once, so a run that passes midnight keeps the day it began.
    runStarted_ = QDate::currentDate();
    state_.highScore = readHighScore(highScore_.path());
    writeCounter(Counter::HiScore);
    const double secondsSinceMidnight = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    random_.seed(seedNumberForTimeOfDay(secondsSinceMidnight));
    state_.moneyIn = false;
    state_.credits = 0;
}

// The meters are only marked as changed here; they are offered at the next settlement or at the
// end of the run.
void Machine::deposit(const MoneyButton& button)
{
    state_.credits += button.credits;
    writeCounter(Counter::Credit);
    state_.moneyIn = true;
    record_.deposited(button.credits);
    if (meters_) {
        meters_->changed();
    }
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
    // Tested after the charge: a charged play that leaves less than the price also keeps the old
    // text until it settles.
    if (state_.credits >= kPriceOfPlay) {
        writeCounter(Counter::Credit);
    }
    // An uncharged play still spins, with 0 as its amount played, but not before a first deposit
    // in this run.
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
    // Built after settle(), so it carries the final balance and high score. The win comes from the
    // payout because settle() has already set state_.win to 0.
    const SettledPlay settled{state_.reelFaces, run, played, payout.win, creditsBefore, state_.credits,
                              state_.highScore};
    record_.settled(settled);
    if (meters_) {
        meters_->changed();
        meters_->offer();
    }
    view_.playSettled(settled);
    if (state_.credits == 0) {
        // The stores get their last offer before the view is told to end the program.
        endRun();
        view_.endProgram();
    }
}

// Reels count from 1, their faces from index 0. The face is drawn only after the slots have gone
// by, and stopReel() then shows it, so it must follow this call.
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
    // Must come before the win is added. With 900 left after the charge, a high score of 950 and a
    // win of 200, the high score stays 950 although the balance becomes 1100; the win counts only
    // in what is left after the next play's charge.
    highScoreStep();
    state_.credits += state_.win;
    writeCounter(Counter::Credit);
    writeCounter(Counter::Win);
    writeCounter(Counter::HiScore);
    // Cleared only once the counter has shown it.
    state_.win = 0;
}

void Machine::highScoreStep()
{
    // The balance after this play's charge and before its win.
    if (state_.credits > state_.highScore) {
        state_.highScore = state_.credits;
        highScore_.changed();
    }
    // Offered even without a new best, so one that an earlier settlement could not store gets
    // another try.
    highScore_.offer();
}

void Machine::endRun()
{
    if (ended_) {
        return;
    }
    // Set before the offers, as the meters' callback passes it on to tell an ended run from one
    // still going.
    ended_ = true;
    highScore_.offer();
    if (meters_) {
        // The end itself is news for the file, even when the last settlement stored the same
        // meters; without this mark the offer would do nothing.
        meters_->changed();
        meters_->offer();
    }
}

RunMeters Machine::runMeters() const { return {runId_, runStarted_, record_.meters()}; }

KeptMeters Machine::allRuns() const
{
    const KeptMeters thisRun{record_.meters(), 1, runStarted_};
    if (!meters_) {
        return thisRun;
    }
    // The file is read with this run's id and the run is then added from memory, so it counts as
    // it stands now, stored or not: 4 runs read become 5.
    std::optional<KeptMeters> others = readKeptMeters(meters_->path(), runId_);
    if (!others) {
        return thisRun;
    }
    others->meters = combined(others->meters, record_.meters());
    ++others->runs;
    // A null date sorts before every real one, so without the first test a missing date would
    // never be filled in.
    if (others->firstRun.isNull() || runStarted_ < others->firstRun) {
        others->firstRun = runStarted_;
    }
    return *others;
}

// Shows what the state holds at the call, so callers change the state first.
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
