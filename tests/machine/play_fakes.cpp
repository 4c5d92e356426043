// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "play_fakes.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

#include "row_notation.h"

namespace vex {
// Test doubles and fixture helpers that put what the machine asks of its window, sound and random
// source into one ordered log. The fakes pass text to CallLog::record, which stamps it with the
// machine's credits and win at that moment, so a test can check both the order of calls and the
// state behind them. A play queues its draws in ReplayRandom first, then presses the button, then
// checks that the draws were used up and the expected row came out.
void PrintTo(const SettledPlay& play, std::ostream* os)
{
    *os << "{faces";
    for (const Face face : play.faces) {
        *os << ' ' << face;
    }
    *os << ", run " << play.run.runLength << " of " << play.run.matchedFace << ", played " << play.played << ", win "
        << play.win << ", credits " << play.creditsBefore << " -> " << play.creditsAfter << ", high score "
        << play.highScore << '}';
}
}  // namespace vex

namespace vex::test {

void CallLog::record(std::string what)
{
    // The fixtures call watch only after the machine is built, so a call logged during its
    // construction finds no machine and gets the default state.
    const MachineState state = machine_ != nullptr ? machine_->state() : MachineState{};
    calls_.push_back({std::move(what), state.credits, state.win});
}

std::vector<std::string> CallLog::whats() const
{
    std::vector<std::string> whats;
    for (const Call& call : calls_) {
        whats.push_back(call.what);
    }
    return whats;
}

Call CallLog::first(std::string_view what) const
{
    const auto found = std::ranges::find(calls_, what, &Call::what);
    if (found == calls_.end()) {
        ADD_FAILURE() << "no call \"" << what << "\"";
        // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with empty
        // text and zero amounts.
        return {};
    }
    return *found;
}

void FakeView::hideMoneyButton(const MoneyButton& button) { log_.record("hide " + std::string(button.caption)); }

namespace {
std::string_view nameOf(Counter counter)
{
    switch (counter) {
    case Counter::Credit: return "Credit";
    case Counter::Win: return "Win";
    case Counter::HiScore: return "HiScore";
    }
    return "?";
}
}  // namespace

void FakeView::writeCounter(Counter counter, const std::string& text)
{
    // Keeps only the latest text for shown(), while the log below keeps each write.
    shown_[counter] = text;
    log_.record(std::string(nameOf(counter)) + " = " + text);
}

void FakeView::showReelSlot(int reel, int slot)
{
    log_.record("reel " + std::to_string(reel) + " slot " + std::to_string(slot));
}

void FakeView::playSettled(const SettledPlay& play)
{
    settled.push_back(play);
    log_.record("play settled");
}

std::optional<std::string> FakeView::shown(Counter counter) const
{
    const auto found = shown_.find(counter);
    if (found == shown_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void ReplayRandom::seed(double seedNumber)
{
    seeds_.push_back(seedNumber);
    log_.record("seed");
}

double ReplayRandom::next()
{
    log_.record("draw");
    return values_();
}

const MoneyButton& moneyButton(std::string_view caption)
{
    const auto found = std::ranges::find(kMoneyButtons, caption, &MoneyButton::caption);
    if (found == kMoneyButtons.end()) {
        throw std::invalid_argument("no money button " + std::string(caption));
    }
    return *found;
}

void MachineTest::writeHighScoreFile(std::string_view bytes) const
{
    QFile file(highScorePath());
    // A fatal assertion leaves only this helper; the calling test runs on. Truncating drops the
    // tail of a longer old file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

std::optional<std::string> MachineTest::highScoreFileBytes() const
{
    QFile file(highScorePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll().toStdString();
}

void MachineTest::deposit(std::string_view caption, int times)
{
    const MoneyButton& button = moneyButton(caption);
    for (int i = 0; i < times; ++i) {
        machine.deposit(button);
    }
}

void MachineTest::play(std::string_view reels)
{
    // Replaces the whole queue, so draws left over from an earlier play cannot slip into this one.
    random.replay(drawsFor(reels));
    machine.pressPlay();
    // A value left over means the machine drew fewer times than the row needs.
    EXPECT_EQ(random.left(), 0u) << "the play did not draw " << reels;
    EXPECT_EQ(machine.state().reelFaces, rowFromText(reels));
}

}  // namespace vex::test
