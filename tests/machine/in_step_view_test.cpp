// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "machine/in_step_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "paying_rows.h"
#include "play_fakes.h"
#include "replay_generator.h"
#include "row_notation.h"

namespace vex::test {
namespace {

using ::testing::ElementsAreArray;
using Calls = std::vector<std::string>;

// A sound with no time in it, only order: a change that waits for its sound runs right after
// that sound is handed over, and the sound handed over last is heard to its end at the catch-up.
class OrderedSound final : public CuePlayer, public SoundClock {
public:
    explicit OrderedSound(CallLog& log) : log_(log) {}

    void play(Cue cue) override
    {
        log_.record("hand over " + std::string(cueFile(cue)));
        heard_ = false;
        runHeld();
    }
    void whenHeard(Heard at, std::function<void()> change) override
    {
        if (at == Heard::AfterSoundSoFar && heard_ && held_.empty()) {
            change();
            return;
        }
        held_.push_back(std::move(change));
    }
    void catchUp() override
    {
        log_.record("all heard");
        heard_ = true;
        runHeld();
    }

private:
    void runHeld()
    {
        const std::vector<std::function<void()>> due = std::exchange(held_, {});
        for (const auto& change : due) {
            change();
        }
    }

    CallLog& log_;
    bool heard_ = true;
    std::vector<std::function<void()>> held_;
};

struct InStepPlay {
    const char* name;
    const char* row;
    const char* cue;  // the win cue, if the row wins
    Calls settlement;
};

void PrintTo(const InStepPlay& play, std::ostream* out) { *out << play.name; }

class InStepViewOfAPlay : public ::testing::TestWithParam<InStepPlay> {};

// What the player sees beside what is heard: the press answered at once; every reel frame with
// the start of its snap; a reel's stop frame with the next snap, the win cue, or once the last
// snap has been heard; the counters and the settled play only once everything has been heard.
TEST_P(InStepViewOfAPlay, EachChangeComesWithTheSoundItGoesWith)
{
    const QTemporaryDir folder;
    CallLog log;
    FakeView window{log};
    OrderedSound sound{log};
    InStepView view{window, sound};
    ReplayRandom random{log};
    Machine machine(view, sound, random, folder.filePath("Print.txt"));
    log.watch(machine);
    machine.startRun();
    machine.deposit(kMoneyButtons[0]);
    random.replay(drawsFor(GetParam().row));
    log.clear();

    machine.pressPlay();

    Calls expected{"hide pay table", "hide $1",  "hide $2",   "hide $5",          "hide $10",
                   "hide $20",       "hide $50", "hide $100", "show price panel", "Credit = CREDITS: 90",
                   "hide pay table"};
    const Row row = rowFromText(GetParam().row);
    std::string stopFrame;
    for (int reel = 1; reel <= 5; ++reel) {
        for (int slot = 1; slot <= 6; ++slot) {
            expected.push_back("hand over snap.wav");
            if (!stopFrame.empty()) {
                expected.push_back(std::exchange(stopFrame, {}));
            }
            expected.push_back("reel " + std::to_string(reel) + " slot " + std::to_string(slot));
        }
        const Face face = row[static_cast<std::size_t>(reel - 1)];
        expected.insert(expected.end(), sixthsFor(face).size(), "draw");
        stopFrame = "reel " + std::to_string(reel) + " slot " + std::to_string(face == 0 ? 6 : face);
    }
    if (GetParam().cue != nullptr) {
        expected.push_back(std::string("hand over ") + GetParam().cue);
        expected.push_back(stopFrame);
        expected.push_back("all heard");
    } else {
        expected.push_back("all heard");
        expected.push_back(stopFrame);
    }
    expected.insert(expected.end(), GetParam().settlement.begin(), GetParam().settlement.end());
    expected.push_back("play settled");
    EXPECT_THAT(log.whats(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    InStepView, InStepViewOfAPlay,
    ::testing::Values(InStepPlay{"Losing",
                                 kLosingRow.c_str(),
                                 nullptr,
                                 {"Credit = CREDITS: 90", "Win =         WIN: 0", "HiScore = HISCORE: 90"}},
                      InStepPlay{"LowPair",
                                 kLowPairRow.c_str(),
                                 "Ahh.wav",
                                 {"Credit = CREDITS: 100", "Win =         WIN: 10", "HiScore = HISCORE: 90"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex::test
