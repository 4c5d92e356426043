// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// SIGKILL at random moments while a machine settles one new high score after another:
// whenever it dies, "Print.txt" holds a whole line with the old or the new high score, and the
// meters count every settled play once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "file_bytes.h"
#include "machine/meters_file.h"
#include "working_folder.h"

namespace vex::reliability {
namespace {

namespace fs = std::filesystem;

extern "C" char** environ;

// What the child said before it died: the high scores it had stored, one a line.
struct ChildRun {
    std::vector<std::int64_t> stored;
};

// The settling machine, started in the folder with its output on a pipe.
struct Child {
    pid_t pid = 0;
    int output = -1;
};

std::optional<Child> startSettlingMachine(const fs::path& folder, bool unprivileged)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Built beside this program, and copied with it where it runs as another user.
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "settling_machine").string();
    const std::string folderArg = folder.string();
    std::string unprivilegedArg = "--unprivileged";
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folderArg.c_str()),
                    unprivileged ? unprivilegedArg.data() : nullptr, nullptr};
    Child child;
    const int spawned = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        ADD_FAILURE() << "could not start " << program;
        return std::nullopt;
    }
    child.output = out[0];
    return child;
}

// Kills the child and reads all it wrote.
std::string killAndCollect(const Child& child)
{
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(child.output, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(child.output);
    return text;
}

// Starts the settling machine in the folder, kills it after the delay and collects its output.
ChildRun runAndKill(const fs::path& folder, bool unprivileged, std::chrono::microseconds delay)
{
    const std::optional<Child> child = startSettlingMachine(folder, unprivileged);
    if (!child) {
        return {};
    }
    std::this_thread::sleep_for(delay);
    ChildRun run;
    std::istringstream lines(killAndCollect(*child));
    std::string line;
    // A last line without its line end was cut by the kill and proves nothing.
    while (std::getline(lines, line) && !lines.eof()) {
        run.stored.push_back(std::stoll(line));
    }
    return run;
}

// How long the settling machine takes from its start to its `count`th stored high score here
// and now: a sanitizer build, a busy machine or a disk slow to sync stretch it many times.
std::chrono::microseconds timeToSettlements(const fs::path& folder, bool unprivileged, int count)
{
    const auto start = std::chrono::steady_clock::now();
    const std::optional<Child> child = startSettlingMachine(folder, unprivileged);
    if (!child) {
        return {};
    }
    char byte = 0;
    for (int lines = 0; lines < count && read(child->output, &byte, 1) == 1;) {
        lines += byte == '\n' ? 1 : 0;
    }
    const auto taken = std::chrono::steady_clock::now() - start;
    killAndCollect(*child);
    return std::chrono::duration_cast<std::chrono::microseconds>(taken);
}

// A writable folder takes a new file renamed over the old one; a read-only folder with a
// writable "Print.txt" in it only lets the file be rewritten in place.
struct KillCase {
    const char* name;
    bool readOnlyFolder;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class SettlementKill : public ::testing::TestWithParam<KillCase> {};

// Where the folder is read-only the file must be there from the start, holding 0.
void startOver(const fs::path& file, bool readOnlyFolder)
{
    if (!readOnlyFolder) {
        fs::remove(file);
        return;
    }
    test::writeFile(file, " 0 \r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
}

TEST_P(SettlementKill, EveryKillLeavesAWholeLineWithTheOldOrANewerHighScore)
{
    // On the disk the tests run from, which syncs at the pace players' disks do.
    const test::WorkingFolder folder;
    const fs::path file = folder.path() / "Print.txt";
    const bool readOnly = GetParam().readOnlyFolder;
    startOver(file, readOnly);
    if (readOnly) {
        // Root passes every permission bit: the settling machine gives root up first.
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The child dies while starting, reading, between and inside writes: the kills fall anywhere
    // from its start to its fourth settlement, timed on this machine and this disk first, the
    // slowest of three, so a run interrupts a settlement or two however slow the syncs are.
    std::chrono::microseconds window{};
    for (int timing = 0; timing < 3; ++timing) {
        window = std::max(window, timeToSettlements(folder.path(), readOnly, 4));
        startOver(file, readOnly);
    }
    const std::chrono::microseconds timed = window;
    std::uniform_real_distribution<double> shareOfWindow(0.0, 1.0);

    const std::regex wholeLine("[ -][0-9]+ \r\n");
    constexpr int kLeastKills = 200;
    constexpr int kMostKills = 2000;
    constexpr std::size_t kLeastSettlements = 500;
    std::int64_t lastStored = 0;
    std::int64_t lastInFile = 0;
    std::size_t settlements = 0;
    int kills = 0;
    while (kills < kMostKills && (kills < kLeastKills || settlements < kLeastSettlements)) {
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(window * shareOfWindow(random));
        const ChildRun run = runAndKill(folder.path(), readOnly, delay);
        ++kills;
        settlements += run.stored.size();
        // Load that comes and goes can slow the child far below the pace timed at the start:
        // while the kills interrupt fewer settlements than runs, they move later, up to a bound
        // that keeps a child that never settles from holding the test.
        if (run.stored.empty() && settlements < static_cast<std::size_t>(kills)) {
            window = std::min(window * 11 / 10, std::chrono::microseconds(2'000'000));
        }
        if (!run.stored.empty()) {
            lastStored = run.stored.back();
        }
        if (!fs::exists(file)) {
            ASSERT_EQ(lastStored, 0) << "the file vanished after kill " << kills;
            continue;
        }
        const std::string bytes = test::readFile(file).toStdString();
        // The very first store may die between making the file and filling it: an empty file
        // reads as 0, as no file does, and no high score was kept yet to lose.
        if (bytes.empty() && lastStored == 0 && lastInFile == 0) {
            continue;
        }
        ASSERT_TRUE(std::regex_match(bytes, wholeLine)) << "kill " << kills << " left \"" << bytes << "\"";
        const std::int64_t inFile = std::stoll(bytes);
        ASSERT_GE(inFile, lastStored) << "kill " << kills << " lost a stored high score";
        ASSERT_GE(inFile, lastInFile) << "kill " << kills << " brought back an older high score";
        lastInFile = inFile;
    }
    EXPECT_GE(settlements, kLeastSettlements) << "too few settlements were interrupted to prove anything";

    std::size_t leftovers = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename() != "Print.txt" && entry.path().filename() != kMetersFileName) {
            ++leftovers;
        }
    }
    if (readOnly) {
        EXPECT_EQ(leftovers, 0u) << "a file was made in a read-only folder";
        fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    std::cout << "four settlements after " << timed.count() << " us, kills up to " << window.count() << " us; "
              << settlements << " settlements in " << kills << " killed runs; " << leftovers
              << " half-written copies left beside Print.txt\n";
}

// Every killed run keeps the line of its last stored settlement, which holds every play it said
// it settled, and at most the one play it stored but died before saying; the file reads as the
// game's own after every kill.
TEST(MetersKill, EveryKillLeavesMetersThatCountEverySettledPlayOnce)
{
    const test::WorkingFolder folder;
    const QString meters = QString::fromStdString((folder.path() / "vexhollow-meters.txt").string());
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::chrono::microseconds window{};
    for (int timing = 0; timing < 3; ++timing) {
        window = std::max(window, timeToSettlements(folder.path(), false, 4));
    }
    const auto playsInFile = [&] {
        const std::optional<KeptMeters> kept = readKeptMeters(meters, {});
        EXPECT_TRUE(kept.has_value()) << "the file no longer reads as the game's";
        return kept ? kept->meters.plays : -1;
    };
    std::uniform_real_distribution<double> shareOfWindow(0.0, 1.0);
    std::int64_t before = playsInFile();
    std::size_t settlements = 0;
    std::int64_t unsaid = 0;
    constexpr int kKills = 200;
    for (int kill = 1; kill <= kKills; ++kill) {
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(window * shareOfWindow(random));
        const ChildRun run = runAndKill(folder.path(), false, delay);
        settlements += run.stored.size();
        const std::int64_t after = playsInFile();
        const auto said = static_cast<std::int64_t>(run.stored.size());
        ASSERT_GE(after - before, said) << "kill " << kill << " lost a settled play";
        ASSERT_LE(after - before, said + 1) << "kill " << kill << " counted a play twice";
        unsaid += after - before - said;
        before = after;
    }
    EXPECT_GT(settlements, 0U) << "no settlement was interrupted to prove anything";
    std::cout << settlements << " settlements said in " << kKills << " killed runs, " << unsaid
              << " more stored before the kill\n";
}

INSTANTIATE_TEST_SUITE_P(Folders, SettlementKill,
                         ::testing::Values(KillCase{"Writable", false}, KillCase{"ReadOnly", true}),
                         [](const ::testing::TestParamInfo<KillCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex::reliability
