// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The high score across load and settlements, with the file's bytes checked exactly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "paying_rows.h"
#include "play_fakes.h"

namespace vex::test {
namespace {

// Each row is one story of the high score file: the bytes found at load, the deposits and plays
// that follow, then the counter text and the bytes left behind. The parameterised test feeds a row
// through a single machine in that order, so a row can pin down the load alone (no deposits, no
// plays) or the effect of one or more settlements. In both file fields an empty optional means
// that no file exists, which differs from a file that is empty.
struct HighScoreCase {
    const char* name;
    std::optional<std::string> fileBefore;  // nothing: no file
    int dollars;                            // deposited in "$1" clicks before the plays
    std::vector<std::string> plays;
    const char* counter;
    std::optional<std::string> fileAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of a dump of the struct's bytes.
void PrintTo(const HighScoreCase& c, std::ostream* os) { *os << c.name; }

class HighScoreStep : public MachineTest, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(HighScoreStep, ComparesTheChargedBalanceBeforeTheWin)
{
    const HighScoreCase& c = GetParam();
    // Must come before startRun, which is where the file is read. Without bytes to write, the
    // machine starts with no file.
    if (c.fileBefore) {
        writeHighScoreFile(*c.fileBefore);
    }
    machine.startRun();
    deposit("$1", c.dollars);
    for (const std::string& reels : c.plays) {
        play(reels);
    }
    EXPECT_EQ(view.shown(Counter::HiScore), c.counter);
    // Compares optionals, so an expected empty value fails if the machine created a file, even one
    // of zero length.
    EXPECT_EQ(highScoreFileBytes(), c.fileAfter);
}

// A play costs 10 and $1 gives 100 credits, so one losing play settles at 90. With a low three the
// balance goes 100, 90, 110, then 100 after the next charge, and that 100 is the new high score.
// With a high four it goes 90, 590, then 580. Numbers are written with a space on both sides and
// CR LF; a minus takes the place of the leading space. A rewrite shows up as changed bytes,
// because "90" without blanks would become " 90 \r\n". 49990 lies above 32767, the largest signed
// 16-bit value.
INSTANTIATE_TEST_SUITE_P(
    Settlements, HighScoreStep,
    ::testing::Values(
        HighScoreCase{"BlanksAndLineEndAroundTheNumber", " 250 \r\n", 0, {}, "HISCORE: 250", " 250 \r\n"},
        HighScoreCase{"NegativeShownWithItsMinus", "-5", 0, {}, "HISCORE:-5", "-5"},
        HighScoreCase{"NegativeRewrittenByTheFirstSettlement", "-5", 1, {kLosingRow}, "HISCORE: 90", " 90 \r\n"},
        HighScoreCase{"EqualBalanceLeavesTheFile", "90", 1, {kLosingRow}, "HISCORE: 90", "90"},
        HighScoreCase{"HigherBalanceRewritesTheFile", "90", 1, {kLowThreeRow, kLosingRow}, "HISCORE: 100", " 100 \r\n"},
        HighScoreCase{"WinDoesNotCountInItsOwnSettlement", "90", 1, {kHighFourRow}, "HISCORE: 90", "90"},
        HighScoreCase{"WinCountsAtTheNextSettlement", "90", 1, {kHighFourRow, kLosingRow}, "HISCORE: 580", " 580 \r\n"},
        HighScoreCase{
            "FallingBalanceNeverTouchesTheFile", "150", 1, {kLosingRow, kLosingRow, kLosingRow}, "HISCORE: 150", "150"},
        HighScoreCase{"MissingFileIsNotCreatedByTheLoad", std::nullopt, 0, {}, "HISCORE: 0", std::nullopt},
        HighScoreCase{
            "MissingFileIsWrittenAtTheFirstNewHighScore", std::nullopt, 1, {kLosingRow}, "HISCORE: 90", " 90 \r\n"},
        HighScoreCase{"UnreadableFileIsKeptUntilANewHighScore", "abc", 1, {}, "HISCORE: 0", "abc"},
        HighScoreCase{"HighScoreWiderThan16Bits", " 250 \r\n", 500, {kLosingRow}, "HISCORE: 49990", " 49990 \r\n"}),
    [](const ::testing::TestParamInfo<HighScoreCase>& row) { return row.param.name; });

struct TwoGamesCase {
    const char* name;
    bool richerFirst;
    // Read between the two settlements, so the test also proves that the first game really wrote
    // its own score.
    std::string fileAfterFirst;
};

void PrintTo(const TwoGamesCase& c, std::ostream* os) { *os << c.name; }

class TwoGamesInOneFolder : public ::testing::TestWithParam<TwoGamesCase> {};

// Both load 50. The richer game settles 9990 ($100 in), the poorer 90 ($1 in): whichever
// settles last, the file keeps the higher, and each window shows its own game's high score.
TEST_P(TwoGamesInOneFolder, TheLaterLowerSettlementNeverLowersTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Six bytes: space, 5, 0, space, CR, LF. The close that follows flushes them before either
    // game loads the file.
    ASSERT_EQ(file.write(" 50 \r\n"), 6);
    file.close();
    GameOfItsOwn richer(path);
    GameOfItsOwn poorer(path);
    // Both runs start before either settles, so each game remembers 50. The second to settle
    // therefore holds an outdated best: the poorer game's 90 beats its remembered 50 but not the
    // 9990 already in the file.
    richer.machine.startRun();
    poorer.machine.startRun();
    const auto settleRicher = [&] { richer.playWith("$100", kLosingRow); };
    const auto settlePoorer = [&] { poorer.playWith("$1", kLosingRow); };

    ::testing::internal::CaptureStderr();
    GetParam().richerFirst ? settleRicher() : settlePoorer();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), GetParam().fileAfterFirst);
    // The same QFile is opened again below, and opening one that is still open fails.
    file.close();
    GetParam().richerFirst ? settlePoorer() : settleRicher();
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), " 9990 \r\n");
    EXPECT_EQ(richer.view.shown(Counter::HiScore), "HISCORE: 9990");
    EXPECT_EQ(poorer.view.shown(Counter::HiScore), "HISCORE: 90");
    EXPECT_EQ(warnings, "") << "a file that holds more is no failure";
    // Hidden entries are listed too, so a lock or temporary file left beside the score would fail
    // the test.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Print.txt"});
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoGamesInOneFolder,
                         ::testing::Values(TwoGamesCase{"RicherSettlesFirst", true, " 9990 \r\n"},
                                           TwoGamesCase{"PoorerSettlesFirst", false, " 90 \r\n"}),
                         [](const ::testing::TestParamInfo<TwoGamesCase>& row) { return row.param.name; });

}  // namespace
}  // namespace vex::test
