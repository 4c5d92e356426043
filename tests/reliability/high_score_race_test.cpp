// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Several games in one folder settling new high scores at once, over and over, while another
// game starts again and again: the file only ever rises, ends at the largest balance, and no
// load reads 0 or a cut line.
#include <gtest/gtest.h>

#include <QString>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "machine/high_score_file.h"
#include "working_folder.h"

namespace vex::reliability {
namespace {

namespace fs = std::filesystem;

constexpr int kGames = 4;
constexpr int kRounds = 200;

// Game g stores 1000 + 10 r + g in round r: each game rises, but a game that runs behind
// another offers balances below what the file already holds. The largest, 2993, comes last.
std::int64_t balanceOf(int game, int round) { return 1000 + 10 * round + game; }

struct RaceCase {
    const char* name;
    bool readOnlyFolder;  // the file is then rewritten in place, never replaced
};

void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

class HighScoreRace : public ::testing::TestWithParam<RaceCase> {};

// Runs in a child: waits for the start, then stores its balances. 0 when every store either
// wrote or found the file holding more.
int settleAll(const QString& path, int game, int start, bool dropRoot)
{
    constexpr uid_t kNobody = 65534;
    if (dropRoot && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        return 2;
    }
    char go = 0;
    if (read(start, &go, 1) < 0) {
        return 2;
    }
    for (int round = 0; round < kRounds; ++round) {
        const StoreOutcome stored = storeHighScore(path, balanceOf(game, round));
        if (stored != StoreOutcome::Written && stored != StoreOutcome::AlreadyHeld) {
            return 1;
        }
    }
    return 0;
}

TEST_P(HighScoreRace, FileOnlyRisesAndEndsAtTheLargestBalance)
{
    const bool readOnly = GetParam().readOnlyFolder;
    // On the disk the tests run from: the locks and the syncs as players' disks have them.
    const test::WorkingFolder working;
    const fs::path& folder = working.path();
    const fs::path file = folder / "Print.txt";
    const QString path = QString::fromStdString(file.string());
    test::writeFile(file, " 5 \r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const auto folderMode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder, readOnly ? folderMode & ~fs::perms::owner_write : folderMode);

    int start[2];
    ASSERT_EQ(pipe2(start, O_CLOEXEC), 0);
    std::vector<pid_t> games;
    std::fflush(nullptr);
    for (int game = 0; game < kGames; ++game) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            alarm(120);  // a game held for good fails the test rather than holding it
            close(start[1]);
            _exit(settleAll(path, game, start[0], readOnly));
        }
        games.push_back(child);
    }
    close(start[0]);
    close(start[1]);  // the start: every game's read returns

    // A game starting again and again: every load reads a number some game stored.
    std::set<std::int64_t> storable{5};
    for (int game = 0; game < kGames; ++game) {
        for (int round = 0; round < kRounds; ++round) {
            storable.insert(balanceOf(game, round));
        }
    }
    int loads = 0;
    std::int64_t last = 5;
    for (std::size_t running = games.size(); running > 0;) {
        const std::int64_t loaded = readHighScore(path);
        ++loads;
        ASSERT_TRUE(storable.contains(loaded)) << "load " << loads << " read " << loaded;
        ASSERT_GE(loaded, last) << "load " << loads << " found the high score lowered";
        last = loaded;
        int status = 0;
        for (pid_t& game : games) {
            if (game != 0 && waitpid(game, &status, WNOHANG) == game) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game failed to store: " << status;
                game = 0;
                --running;
            }
        }
    }

    EXPECT_EQ(test::readFile(file).toStdString(), " 2993 \r\n");
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(entries, std::vector<std::string>{"Print.txt"});
    fs::permissions(folder, folderMode);
    std::cout << loads << " loads during " << kGames * kRounds << " settlements\n";
}

INSTANTIATE_TEST_SUITE_P(Folders, HighScoreRace,
                         ::testing::Values(RaceCase{"ReplacedByRename", false}, RaceCase{"RewrittenInPlace", true}),
                         [](const ::testing::TestParamInfo<RaceCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex::reliability
