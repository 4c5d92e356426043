// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The player's meters over every run: their file, its merge of runs under the lock, and the
// machine that stores them at every settlement and once more at the end.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/file.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cut_write.h"
#include "held_lock.h"
#include "machine/meters_file.h"
#include "paying_rows.h"
#include "play_fakes.h"

namespace vex::test {
namespace {

// What the file holds after two runs ended and while two more go on or died.
const std::string kTwoEndedTwoRunning = "vexhollow-meters 1\n"
                                        "first-run 2026-11-02\n"
                                        "ended runs=2 put-in=3000 plays=120 played=1200 won=640 biggest=250\n"
                                        "run 00000000000000a1 put-in=1000 plays=10 played=100 won=40 biggest=20\n"
                                        "run ffffffffffffffff put-in=0 plays=0 played=0 won=0 biggest=0\n";

TEST(MetersFormat, TheTextSaysItsVersionAndEveryRunItKeeps)
{
    const MetersFile file{{{3000, 120, 1200, 640, 250}, 2, QDate(2026, 11, 2)},
                          {{"00000000000000a1", {1000, 10, 100, 40, 20}}, {"ffffffffffffffff", {}}}};
    EXPECT_EQ(metersText(file), kTwoEndedTwoRunning);
    EXPECT_EQ(parseMeters(kTwoEndedTwoRunning), file);
}

struct ForeignText {
    const char* name;
    std::string text;
};

void PrintTo(const ForeignText& row, std::ostream* out) { *out << row.name; }

class ForeignMeters : public ::testing::TestWithParam<ForeignText> {};

const std::string kHeader = "vexhollow-meters 1\nfirst-run 2026-11-02\n";
const std::string kNoRunEnded = "ended runs=0 put-in=0 plays=0 played=0 won=0 biggest=0\n";

TEST_P(ForeignMeters, AreNoMetersOfTheGames) { EXPECT_EQ(parseMeters(GetParam().text), std::nullopt); }

// Plays can reach neither 10 credits won above the top prize of every play, nor more played
// than 10 credits a play, nor a biggest win above the top prize (10000).
INSTANTIATE_TEST_SUITE_P(
    MetersFile, ForeignMeters,
    ::testing::Values(
        ForeignText{"Garbage", "\x89PNG\r\n\x1a\n"}, ForeignText{"PlayersText", "export PATH=\"$HOME/bin:$PATH\"\n"},
        ForeignText{"ALaterVersion", "vexhollow-meters 2\nfirst-run 2026-11-02\n" + kNoRunEnded},
        ForeignText{"NoLineEnd", kHeader + "ended runs=0 put-in=0 plays=0 played=0 won=0 biggest=0"},
        ForeignText{"NegativeCount", kHeader + "ended runs=1 put-in=0 plays=-1 played=0 won=0 biggest=0\n"},
        ForeignText{"WonAboveEveryPrize",
                    kHeader + "ended runs=1 put-in=0 plays=2 played=20 won=20010 biggest=10000\n"},
        ForeignText{"BiggestAboveTheTopPrize",
                    kHeader + "ended runs=1 put-in=0 plays=2 played=20 won=10010 biggest=10010\n"},
        ForeignText{"BiggestAboveAllWon", kHeader + "ended runs=1 put-in=0 plays=2 played=20 won=10 biggest=20\n"},
        ForeignText{"MorePlayedThanThePrice", kHeader + "ended runs=1 put-in=0 plays=1 played=20 won=0 biggest=0\n"},
        ForeignText{"PlaysButNoRun", kHeader + "ended runs=0 put-in=0 plays=1 played=10 won=0 biggest=0\n"},
        ForeignText{"RunsButNoFirstRun",
                    "vexhollow-meters 1\nended runs=1 put-in=0 plays=0 played=0 won=0 biggest=0\n"},
        ForeignText{"NoDate", "vexhollow-meters 1\nfirst-run 2026-13-40\n" + kNoRunEnded},
        ForeignText{"TheSameRunTwice", kHeader + kNoRunEnded +
                                           "run 00000000000000a1 put-in=0 plays=0 played=0 won=0 biggest=0\n"
                                           "run 00000000000000a1 put-in=0 plays=0 played=0 won=0 biggest=0\n"},
        ForeignText{"ARunIdOfAnotherForm",
                    kHeader + kNoRunEnded + "run 00000000000000A1 put-in=0 plays=0 played=0 won=0 biggest=0\n"},
        ForeignText{"NumbersWithLeadingZeros", kHeader + "ended runs=01 put-in=0 plays=0 played=0 won=0 biggest=0\n"},
        ForeignText{"CountsNoPlayerReaches",
                    kHeader + "ended runs=1 put-in=0 plays=99999999999999999 played=0 won=0 biggest=0\n"}),
    [](const auto& row) { return std::string(row.param.name); });

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

const QDate kToday(2026, 12, 15);

class MetersStore : public ::testing::Test {
protected:
    QString path() const { return folder.filePath("data/vexhollow/vexhollow-meters.txt"); }
    RunMeters run(const char* id, SessionMeters meters) const { return {id, kToday, meters}; }

    QTemporaryDir folder;
};

TEST_F(MetersStore, TheFirstStoreMakesTheFolderAndTheFile)
{
    ASSERT_EQ(storeRunMeters(path(), run("00000000000000a1", {1000, 1, 10, 20, 20}), false), StoreOutcome::Written);
    EXPECT_EQ(bytesOf(path()), "vexhollow-meters 1\n"
                               "first-run 2026-12-15\n"
                               "ended runs=0 put-in=0 plays=0 played=0 won=0 biggest=0\n"
                               "run 00000000000000a1 put-in=1000 plays=1 played=10 won=20 biggest=20\n");
}

// Each run keeps its line whole, so a store offered again, or offered by another game between
// two of this one's, counts every play once; at its end a run joins the ended runs' totals.
TEST_F(MetersStore, TwoGamesAtOnceEachCountTheirPlaysOnce)
{
    const RunMeters first = run("00000000000000a1", {1000, 2, 20, 20, 20});
    const RunMeters second = run("00000000000000b2", {500, 3, 30, 0, 0});
    EXPECT_EQ(storeRunMeters(path(), first, false), StoreOutcome::Written);
    EXPECT_EQ(storeRunMeters(path(), second, false), StoreOutcome::Written);
    EXPECT_EQ(storeRunMeters(path(), first, false), StoreOutcome::AlreadyHeld) << "offered again";
    EXPECT_EQ(readKeptMeters(path(), {}), (KeptMeters{{1500, 5, 50, 20, 20}, 2, kToday}));
    EXPECT_EQ(readKeptMeters(path(), "00000000000000a1"), (KeptMeters{{500, 3, 30, 0, 0}, 1, kToday}))
        << "every run but the one asking";

    const RunMeters firstLater = run("00000000000000a1", {1000, 4, 40, 520, 500});
    EXPECT_EQ(storeRunMeters(path(), firstLater, true), StoreOutcome::Written);
    EXPECT_EQ(bytesOf(path()), "vexhollow-meters 1\n"
                               "first-run 2026-12-15\n"
                               "ended runs=1 put-in=1000 plays=4 played=40 won=520 biggest=500\n"
                               "run 00000000000000b2 put-in=500 plays=3 played=30 won=0 biggest=0\n");
    EXPECT_EQ(readKeptMeters(path(), {}), (KeptMeters{{1500, 7, 70, 520, 500}, 2, kToday}));
}

TEST_F(MetersStore, NothingThereIsNoMetersYet)
{
    EXPECT_EQ(readKeptMeters(path(), {}), KeptMeters{});
    QDir().mkpath(QFileInfo(path()).absolutePath());
    writeBytes(path(), "");
    EXPECT_EQ(readKeptMeters(path(), {}), KeptMeters{});
}

TEST_P(ForeignMeters, AreLeftExactlyAsTheyWereAndNeverRead)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("vexhollow-meters.txt");
    const QByteArray text = QByteArray::fromStdString(GetParam().text);
    writeBytes(path, text);
    EXPECT_EQ(storeRunMeters(path, {"00000000000000a1", kToday, {100, 1, 10, 0, 0}}, false), StoreOutcome::NotOurs);
    EXPECT_EQ(storeRunMeters(path, {"00000000000000a1", kToday, {100, 1, 10, 0, 0}}, true), StoreOutcome::NotOurs);
    EXPECT_EQ(bytesOf(path), text);
    EXPECT_EQ(readKeptMeters(path, {}), std::nullopt);
}

// A machine wired to fakes, its meters in the folder's data folder, its run started.
struct MetersGame : GameOfItsOwn {
    explicit MetersGame(const QString& folder)
        : GameOfItsOwn(folder + "/Print.txt", folder + "/data/vexhollow-meters.txt")
    {
        machine.startRun();
    }
};

// The store cut at each point where a game can stop, then offered again at the next settlement:
// nothing written at all, or a new file made beside the old one and never renamed. (The file
// written and offered again is above: the run's line is the same, nothing is added.) Every play
// counts once.
TEST(MetersOfAMachine, AStoreCutAtAnyPointAndOfferedAgainCountsEveryPlayOnce)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("data/vexhollow-meters.txt");
    MetersGame game(folder.path());
    game.machine.deposit(moneyButton("$1"));
    game.play(kLowPairRow);  // stored: 1 play
    ASSERT_EQ(readKeptMeters(path, {})->meters.plays, 1);

    ::testing::internal::CaptureStderr();
    {
        // Nothing written: another program holds the lock through two settlements.
        const HeldLock lock(path, LOCK_EX);
        game.play(kLosingRow);
        game.play(kLosingRow);
        EXPECT_EQ(readKeptMeters(path, {})->meters.plays, 1);
    }
    // A new file made and never renamed, as a kill before the rename leaves it.
    writeBytes(path + ".vexhollow-a1b2c3", "vexhollow-meters 1\nfirst-run 20");
    game.play(kLosingRow);
    EXPECT_EQ(readKeptMeters(path, {}), (KeptMeters{{100, 4, 40, 10, 10}, 1, QDate::currentDate()}));
    game.machine.endRun();
    game.machine.endRun();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readKeptMeters(path, {}), (KeptMeters{{100, 4, 40, 10, 10}, 1, QDate::currentDate()}));
    EXPECT_EQ(QDir(folder.filePath("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"vexhollow-meters.txt"});
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
}

struct Cut {
    const char* name;
    CutAt at;
};

void PrintTo(const Cut& row, std::ostream* out) { *out << row.name; }

class MetersCut : public ::testing::TestWithParam<Cut> {};

// A store stopped part-way leaves the file as it was and perhaps a new file beside it; the next
// settlement offers the run's whole meters again, and each play counts once.
TEST_P(MetersCut, TheNextSettlementStoresEveryPlayOnce)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("data/vexhollow-meters.txt");
    MetersGame game(folder.path());
    game.machine.deposit(moneyButton("$1"));
    game.play(kLosingRow);
    const QByteArray afterOnePlay = bytesOf(path);
    ::testing::internal::CaptureStderr();
    {
        const CutWrite cut(GetParam().at);
        game.play(kLosingRow);
    }
    EXPECT_EQ(bytesOf(path), afterOnePlay) << "the cut store changed the file";
    game.play(kLosingRow);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readKeptMeters(path, {}), (KeptMeters{{100, 3, 30, 0, 0}, 1, QDate::currentDate()}));
    EXPECT_EQ(QDir(folder.filePath("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"vexhollow-meters.txt"})
        << "what the cut store left is removed";
}

INSTANTIATE_TEST_SUITE_P(MetersOfAMachine, MetersCut,
                         ::testing::Values(Cut{"InTheNewFilesWrite", CutAt::NewFileWrite},
                                           Cut{"BeforeTheNewFileIsOnTheDisk", CutAt::NewFileSync},
                                           Cut{"BeforeTheRename", CutAt::Rename}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(MetersOfAMachine, TwoRunsInARowShowTheirSumUnderAllRuns)
{
    const QTemporaryDir folder;
    {
        MetersGame first(folder.path());
        first.machine.deposit(moneyButton("$1"));
        first.play(kLowThreeRow);  // wins 20
        first.play(kLosingRow);
        first.machine.endRun();
    }
    MetersGame second(folder.path());
    second.machine.deposit(moneyButton("$5"));
    second.play(kHighFourRow);  // wins 500
    const KeptMeters all = second.machine.allRuns();
    EXPECT_EQ(all.meters, (SessionMeters{600, 3, 30, 520, 500}));
    EXPECT_EQ(all.runs, 2);
    EXPECT_EQ(second.machine.record().meters(), (SessionMeters{500, 1, 10, 500, 500})) << "this run alone";
}

TEST(MetersOfAMachine, AForeignFileLeavesTheMetersToTheRunAndIsToldOnce)
{
    const QTemporaryDir folder;
    QDir().mkpath(folder.filePath("data"));
    const QString path = folder.filePath("data/vexhollow-meters.txt");
    writeBytes(path, "not meters\n");
    ::testing::internal::CaptureStderr();
    {
        MetersGame game(folder.path());
        game.machine.deposit(moneyButton("$1"));
        game.play(kLosingRow);
        game.play(kLosingRow);
        EXPECT_EQ(game.machine.allRuns(), (KeptMeters{{100, 2, 20, 0, 0}, 1, QDate::currentDate()}));
        game.machine.endRun();
    }
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(bytesOf(path), "not meters\n");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("vexhollow-meters.txt holds more than the game writes there"), std::string::npos)
        << warnings;
}

}  // namespace
}  // namespace vex::test
