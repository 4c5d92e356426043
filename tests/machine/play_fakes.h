// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/machine.h"
#include "machine/ports.h"
#include "replay_generator.h"

namespace vex {
void PrintTo(const SettledPlay& play, std::ostream* os);
}  // namespace vex

namespace vex::test {

// One call the machine made on the window or the sound, with the state it saw then.
struct Call {
    std::string what;
    std::int64_t credits;
    std::int64_t win;
};

// Everything the machine asks of the world, in one order.
class CallLog {
public:
    void watch(const Machine& machine) { machine_ = &machine; }
    void record(std::string what);
    void clear() { calls_.clear(); }

    std::vector<std::string> whats() const;
    // The first call with this text; fails the test if there is none.
    Call first(std::string_view what) const;

private:
    const Machine* machine_ = nullptr;
    std::vector<Call> calls_;
};

class FakeView final : public MachineView {
public:
    explicit FakeView(CallLog& log) : log_(log) {}

    void hidePayTable() override { log_.record("hide pay table"); }
    void hideMoneyButton(const MoneyButton& button) override;
    void showPricePanel() override { log_.record("show price panel"); }
    void writeCounter(Counter counter, const std::string& text) override;
    void showReelSlot(int reel, int slot) override;
    void playSettled(const SettledPlay& play) override;
    void endProgram() override { log_.record("end program"); }

    // The counter's text as last written; nothing if the machine never wrote it.
    std::optional<std::string> shown(Counter counter) const;

    std::vector<SettledPlay> settled;  // every play the machine told of, in order

private:
    CallLog& log_;
    std::map<Counter, std::string> shown_;
};

class FakeCues final : public CuePlayer {
public:
    explicit FakeCues(CallLog& log) : log_(log) {}

    void play(Cue cue) override { log_.record("cue " + std::string(cueFile(cue))); }

private:
    CallLog& log_;
};

// Replays the values queued for the next plays and records every value taken as "draw".
class ReplayRandom final : public RandomSource {
public:
    explicit ReplayRandom(CallLog& log) : log_(log) {}

    void seed(double seedNumber) override;
    double next() override;

    void replay(std::vector<double> values) { values_ = ReplayGenerator(std::move(values)); }
    std::size_t left() const { return values_.left(); }
    const std::vector<double>& seeds() const { return seeds_; }

private:
    CallLog& log_;
    ReplayGenerator values_;
    std::vector<double> seeds_;
};

const MoneyButton& moneyButton(std::string_view caption);

// A game of its own with its fakes, on files it may share with another.
struct GameOfItsOwn {
    explicit GameOfItsOwn(const QString& highScorePath, std::optional<QString> metersPath = std::nullopt)
        : machine(view, cues, random, highScorePath, std::move(metersPath))
    {
        log.watch(machine);
    }

    // One press of "PRESS TO PLAY" whose draws show these reels, after a deposit or not.
    void play(std::string_view reels)
    {
        random.replay(drawsFor(reels));
        machine.pressPlay();
    }
    void playWith(std::string_view caption, std::string_view reels)
    {
        machine.deposit(moneyButton(caption));
        play(reels);
    }

    CallLog log;
    FakeView view{log};
    FakeCues cues{log};
    ReplayRandom random{log};
    Machine machine;
};

// A machine wired to fakes, with its high-score file in a fresh folder.
class MachineTest : public ::testing::Test {
protected:
    MachineTest() { log.watch(machine); }

    QString highScorePath() const { return folder.filePath("Print.txt"); }
    void writeHighScoreFile(std::string_view bytes) const;
    // The file's bytes; nothing if it is missing.
    std::optional<std::string> highScoreFileBytes() const;

    void deposit(std::string_view caption, int times = 1);
    // One press of "PRESS TO PLAY" whose draws show these reels.
    void play(std::string_view reels);

    QTemporaryDir folder;
    CallLog log;
    FakeView view{log};
    FakeCues cues{log};
    ReplayRandom random{log};
    Machine machine{view, cues, random, highScorePath()};
};

}  // namespace vex::test
