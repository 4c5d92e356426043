// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Ten thousand plays in one process through the real window, reading the real picture files
// at every frame, with cues that take no time: the balance and the high score come out as the
// replayed rows priced by hand say, play by play, memory stops growing and no file is left open.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "game_folder.h"
#include "game_session.h"
#include "machine_fakes.h"
#include "paying_rows.h"
#include "replayed_rows.h"

namespace vex::reliability {
namespace {

namespace fs = std::filesystem;

#ifdef VEX_SANITIZED
// The sanitizers make every play several times slower, and AddressSanitizer holds freed
// memory back for a while, so resident memory says nothing there: its leak check does.
constexpr int kPlays = 1'000;
constexpr bool kResidentMemoryTells = false;
#else
constexpr int kPlays = 10'000;
constexpr bool kResidentMemoryTells = true;
#endif
constexpr int kWarmUpPlays = 100;
// Allocator and font caches may still settle a little after the warm-up; a leak of even
// a few hundred bytes a play would pass this by far.
constexpr long kResidentGrowthKb = 4 * 1024;

long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The files this process holds open. Descriptors of Qt's helper threads (event descriptors,
// pipes) come and go with those threads and are no files.
std::multiset<std::string> openFiles()
{
    std::multiset<std::string> files;
    std::error_code unreadable;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        const fs::path target = fs::read_symlink(entry.path(), unreadable);
        if (target.is_absolute()) {
            files.insert(target.string());
        }
    }
    return files;
}

// The number after a counter's caption, "CREDITS: 110000" -> 110000.
std::int64_t counterValue(const QString& text) { return text.section(':', 1).trimmed().toLongLong(); }

// The rows the draw replays in turn, each with what it pays, written out from the pay table. A
// round of them pays 780 for its 50 credits of plays, so the balance never runs out, yet after
// ten thousand plays it is still below ten million, which the counter shows digit for digit.
struct PricedRow {
    const std::string& row;
    std::int64_t win;
};

const PricedRow kPricedRows[] = {
    {test::kLosingRow, 0},     {test::kLowPairRow, 10},  {test::kLowThreeRow, 20},
    {test::kHighFourRow, 500}, {test::kLowFiveRow, 250},
};

std::vector<std::string> replayedRows()
{
    std::vector<std::string> rows;
    for (const PricedRow& priced : kPricedRows) {
        rows.push_back(priced.row);
    }
    return rows;
}

TEST(LongRun, TenThousandPlaysKeepBalanceHighScoreMemoryAndFileHandles)
{
    GameFolder folder;
    GameSession game(std::make_unique<InstantCues>(), std::make_unique<test::ReplayedRows>(replayedRows()));
    game.deposit("Check100");
    std::int64_t balance = 10'000;
    ASSERT_EQ(counterValue(game.counterText("Label1")), balance);
    std::int64_t highScore = 500;

    std::multiset<std::string> filesAfterWarmUp;
    long residentAfterWarmUp = 0;
    for (int play = 1; play <= kPlays; ++play) {
        const PricedRow& drawn = kPricedRows[static_cast<std::size_t>(play - 1) % std::size(kPricedRows)];
        const std::int64_t charged = balance - 10;
        game.play();
        highScore = std::max(highScore, charged);
        balance = charged + drawn.win;
        ASSERT_EQ(counterValue(game.counterText("Label3")), drawn.win) << "play " << play << ": " << drawn.row;
        ASSERT_EQ(counterValue(game.counterText("Label1")), balance) << "play " << play << ": " << drawn.row;
        if (play == kWarmUpPlays) {
            residentAfterWarmUp = residentKb();
            filesAfterWarmUp = openFiles();
        }
    }

    EXPECT_EQ(game.state().credits, balance);
    EXPECT_EQ(game.state().highScore, highScore);
    EXPECT_EQ(counterValue(game.counterText("Label4")), highScore);
    EXPECT_EQ(test::readFile("Print.txt").toStdString(), " " + std::to_string(highScore) + " \r\n");
    const long growth = residentKb() - residentAfterWarmUp;
    RecordProperty("resident_growth_kb", static_cast<int>(growth));
    if (kResidentMemoryTells) {
        EXPECT_LE(growth, kResidentGrowthKb) << "resident memory grew after the warm-up";
    }
    EXPECT_EQ(openFiles(), filesAfterWarmUp) << "a file was left open";
}

}  // namespace
}  // namespace vex::reliability
