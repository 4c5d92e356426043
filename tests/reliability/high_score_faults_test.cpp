// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The files the game keeps when the disk says no: a folder that turns read-only under the game,
// a full disk, and for the meters and the sound setting a file and folder the player may not
// write. The last high score written must survive every failed rewrite, and a full disk still
// takes the new one; the meters and the setting keep their old bytes whole while the run goes
// on with what it could not store, said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "app/remembered_sound_switch.h"
#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "fault_sandbox.h"
#include "file_bytes.h"
#include "machine/credits.h"
#include "machine/machine.h"
#include "machine/meters_file.h"
#include "machine_fakes.h"
#include "replayed_rows.h"
#include "working_folder.h"

namespace vex::reliability {
namespace {

namespace fs = std::filesystem;

const MoneyButton& tenDollars() { return kMoneyButtons[3]; }

// Files the game left on a disk besides its kept file and the filler: a write that failed must
// not leave its half-made copy behind.
std::set<std::string> strayFiles(const fs::path& disk, std::string_view kept)
{
    std::set<std::string> stray;
    for (const auto& entry : fs::directory_iterator(disk)) {
        const std::string name = entry.path().filename().string();
        if (name != kept && !name.starts_with("filler") && !name.starts_with("empty")) {
            stray.insert(name);
        }
    }
    return stray;
}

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
        EXPECT_EQ(strayFiles(disk_->path(), "Print.txt"), std::set<std::string>{});
        EXPECT_EQ(machine_.state().highScore, highScore);
    }
}

INSTANTIATE_TEST_SUITE_P(, HighScoreOnFullDisk,
                         ::testing::Values(FullDisk{"NoFreeByte", &TmpfsFolder::fillBytes},
                                           FullDisk{"NoFreeInode", &TmpfsFolder::fillInodes}),
                         [](const auto& row) { return std::string(row.param.name); });

// Takes the filler the disk was filled with, so it has room again.
void makeRoom(TmpfsFolder& disk)
{
    for (const auto& entry : fs::directory_iterator(disk.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("filler") || name.starts_with("empty")) {
            fs::remove(entry.path());
        }
    }
}

// What keeps a folder from taking a kept file's new content, and what lifts it again.
struct DiskFault {
    const char* name;
    void (*apply)(TmpfsFolder& disk, const fs::path& file);
    void (*lift)(TmpfsFolder& disk);
};

void PrintTo(const DiskFault& row, std::ostream* out) { *out << row.name; }

const DiskFault kDiskFaults[] = {
    {"FolderReadOnly", [](TmpfsFolder& disk, const fs::path&) { disk.remountReadOnly(); },
     [](TmpfsFolder& disk) { disk.remountWritable(); }},
    {"NoFreeByte", [](TmpfsFolder& disk, const fs::path&) { disk.fillBytes(); }, makeRoom},
    {"NoFreeInode", [](TmpfsFolder& disk, const fs::path&) { disk.fillInodes(); }, makeRoom},
    // Neither the file nor its folder: a file alone without write permission is replaced by a new one.
    {"NoWritePermission",
     [](TmpfsFolder& disk, const fs::path& file) {
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         fs::permissions(disk.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
     },
     [](TmpfsFolder& disk) { fs::permissions(disk.path(), fs::perms::owner_write, fs::perm_options::add); }},
};

// A kept file on a small tmpfs of its own, holding what the game stored there before. While the
// fault lasts, stderr is captured and permission bits hold for root as for a player.
class KeptFileOnFaultyDisk : public ::testing::TestWithParam<DiskFault> {
protected:
    void SetUp() override
    {
        if (!privateMountsAvailable()) {
            GTEST_SKIP() << "needs a tmpfs of its own (a private mount namespace), which this machine refuses";
        }
        disk_.emplace(256 * 1024, 64);
    }

    void TearDown() override
    {
        if (capturing_) {
            liftFault();
        }
    }

    fs::path keep(std::string_view name, const QByteArray& bytes)
    {
        const fs::path file = disk_->path() / name;
        test::writeFile(file, bytes);
        return file;
    }

    void startFault(const fs::path& file)
    {
        ::testing::internal::CaptureStderr();
        capturing_ = true;
        GetParam().apply(*disk_, file);
        permissionBits_.emplace();
    }

    // What the game said on stderr while the fault lasted.
    std::string liftFault()
    {
        permissionBits_.reset();
        GetParam().lift(*disk_);
        capturing_ = false;
        return ::testing::internal::GetCapturedStderr();
    }

    // One line, naming the file.
    static void expectToldOnce(const std::string& printed, const fs::path& file)
    {
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_NE(printed.find(file.string()), std::string::npos) << printed;
    }

    std::optional<TmpfsFolder> disk_;

private:
    std::optional<PermissionBitsEnforced> permissionBits_;
    bool capturing_ = false;
};

const QByteArray kTwoRunsEnded = "vexhollow-meters 1\n"
                                 "first-run 2024-05-17\n"
                                 "ended runs=2 put-in=3000 plays=120 played=1200 won=640 biggest=250\n";

// $10 in and two plays that win 250 each: 1480 credits, 1000 put in, 20 played, 500 won.
TEST_P(KeptFileOnFaultyDisk, MetersKeepTheirOldBytesWhileTheRunGoesOnAndTakeTheRunOnceTheDiskDoes)
{
    const fs::path meters = keep(kMetersFileName, kTwoRunsEnded);
    const test::WorkingFolder highScoreFolder;  // on a disk that takes it: only the meters are told
    SilentView view;
    InstantCues cues;
    test::ReplayedRows draw{kEveryPlayWins};
    Machine machine{view, cues, draw, QStringLiteral("Print.txt"), QString::fromStdString(meters.string())};
    machine.startRun();
    startFault(meters);

    machine.deposit(tenDollars());
    machine.pressPlay();
    machine.pressPlay();

    EXPECT_EQ(machine.state().credits, 1480);
    EXPECT_EQ(test::readFile(meters), kTwoRunsEnded);
    EXPECT_EQ(strayFiles(disk_->path(), kMetersFileName), std::set<std::string>{});
    const KeptMeters allRuns = machine.allRuns();
    EXPECT_EQ(allRuns.runs, 3);
    EXPECT_EQ(allRuns.meters, (SessionMeters{4000, 122, 1220, 1140, 250})) << "this run is kept in memory";

    const std::string printed = liftFault();
    machine.endRun();
    expectToldOnce(printed, meters);
    EXPECT_EQ(test::readFile(meters), "vexhollow-meters 1\n"
                                      "first-run 2024-05-17\n"
                                      "ended runs=3 put-in=4000 plays=122 played=1220 won=1140 biggest=250\n");
}

TEST_P(KeptFileOnFaultyDisk, SoundSettingKeepsItsOldBytesAndTheChoiceHoldsForTheRun)
{
    const fs::path settings = keep("vexhollow.conf", "[sound]\non=true\n");
    AudioOutput output;  // never opened: the switch only mutes the cues
    CueSounds sounds{output};
    RememberedSoundSwitch sound{sounds, QString::fromStdString(settings.string())};
    startFault(settings);

    for (const bool on : {false, true, false}) {
        sound.setOn(on);
        EXPECT_EQ(sound.isOn(), on);
        EXPECT_EQ(sounds.isMuted(), !on);
    }

    EXPECT_EQ(test::readFile(settings), "[sound]\non=true\n");
    EXPECT_EQ(strayFiles(disk_->path(), "vexhollow.conf"), std::set<std::string>{});
    expectToldOnce(liftFault(), settings);
    sound.setOn(false);
    EXPECT_EQ(test::readFile(settings), "[sound]\non=false\n") << "the next switch is stored once the disk takes it";
}

INSTANTIATE_TEST_SUITE_P(, KeptFileOnFaultyDisk, ::testing::ValuesIn(kDiskFaults),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex::reliability
