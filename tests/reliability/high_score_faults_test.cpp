// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The high-score file when the disk says no: a folder that turns read-only under the game
// and a full disk. The last high score written must survive every failed rewrite, and a full
// disk still takes the new one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "fault_sandbox.h"
#include "file_bytes.h"
#include "machine/credits.h"
#include "machine/machine.h"
#include "machine_fakes.h"
#include "replayed_rows.h"
#include "working_folder.h"

namespace vex::reliability {
namespace {

namespace fs = std::filesystem;

const MoneyButton& tenDollars() { return kMoneyButtons[3]; }

// A game on a small tmpfs of its own, one play in: charged 1000 -> 990, won 250, so
// "Print.txt" holds 990 and every further play beats the high score by 240.
class HighScoreOnSmallDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!privateMountsAvailable()) {
            GTEST_SKIP() << "needs a tmpfs of its own (a private mount namespace), which this machine refuses";
        }
        disk_.emplace(256 * 1024, 64);
        cwd_.emplace(disk_->path());
        machine_.startRun();
        machine_.deposit(tenDollars());
        machine_.pressPlay();
        ASSERT_EQ(test::readFile("Print.txt"), " 990 \r\n");
    }

    // Files the game left besides its high score and the filler: a write that failed must
    // not leave its half-made copy behind.
    std::set<std::string> strayFiles() const
    {
        std::set<std::string> stray;
        for (const auto& entry : fs::directory_iterator(disk_->path())) {
            const std::string name = entry.path().filename().string();
            if (name != "Print.txt" && !name.starts_with("filler") && !name.starts_with("empty")) {
                stray.insert(name);
            }
        }
        return stray;
    }

    std::optional<TmpfsFolder> disk_;
    std::optional<test::WorkingFolder> cwd_;
    SilentView view_;
    InstantCues cues_;
    test::ReplayedRows draw_{kEveryPlayWins};
    Machine machine_{view_, cues_, draw_};
};

TEST_F(HighScoreOnSmallDisk, FolderTurnedReadOnlyMidRunKeepsTheLastHighScoreWrittenUntilTheEnd)
{
    disk_->remountReadOnly();

    for (const std::int64_t unstored : {1230, 1470}) {
        machine_.pressPlay();
        EXPECT_EQ(test::readFile("Print.txt"), " 990 \r\n") << "after failing to store " << unstored;
        EXPECT_EQ(machine_.state().highScore, unstored) << "the run goes on with the score it could not store";
    }
    EXPECT_EQ(machine_.state().credits, 1720);

    disk_->remountWritable();
    machine_.endRun();
    EXPECT_EQ(test::readFile("Print.txt"), " 1470 \r\n") << "the best score not stored is stored at the end";
}

struct FullDisk {
    const char* name;
    void (TmpfsFolder::*fill)();
};

class HighScoreOnFullDisk : public HighScoreOnSmallDisk, public ::testing::WithParamInterface<FullDisk> {};

// The rewrite in place needs no new block and no new file.
TEST_P(HighScoreOnFullDisk, StoresEveryNewHighScoreInPlaceAndLeavesNoNewFile)
{
    (*disk_.*GetParam().fill)();

    for (const auto& [highScore, line] : {std::pair{1230, " 1230 \r\n"}, std::pair{1470, " 1470 \r\n"}}) {
        machine_.pressPlay();
        EXPECT_EQ(test::readFile("Print.txt"), line);
        EXPECT_EQ(strayFiles(), std::set<std::string>{});
        EXPECT_EQ(machine_.state().highScore, highScore);
    }
}

INSTANTIATE_TEST_SUITE_P(, HighScoreOnFullDisk,
                         ::testing::Values(FullDisk{"NoFreeByte", &TmpfsFolder::fillBytes},
                                           FullDisk{"NoFreeInode", &TmpfsFolder::fillInodes}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex::reliability
