// SIGKILL at random moments while a machine settles one new high score after another:
// whenever it dies, "Print.txt" holds a whole line with the old or the new high score.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fault_sandbox.h"
#include "file_bytes.h"
#include "working_folder.h"

namespace vex::reliability {
namespace {

namespace fs = std::filesystem;

extern "C" char** environ;

// What the child said before it died: the high scores it had stored, one a line.
struct ChildRun {
    std::vector<std::int64_t> stored;
};

// Starts the settling machine in the folder, kills it after the delay and collects its output.
ChildRun runAndKill(const fs::path& folder, std::chrono::microseconds delay)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string program = SETTLING_MACHINE;
    const std::string folderArg = folder.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folderArg.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        ADD_FAILURE() << "could not start " << program;
        return {};
    }

    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);

    ChildRun run;
    std::istringstream lines(text);
    std::string line;
    // A last line without its line end was cut by the kill and proves nothing.
    while (std::getline(lines, line) && !lines.eof()) {
        run.stored.push_back(std::stoll(line));
    }
    return run;
}

// A folder of its own for the run: a tmpfs where the machine allows one, so the pace of
// settlements does not hang on the disk's fsync; the kill behaves the same on either.
class KillFolder {
public:
    KillFolder()
    {
        if (privateMountsAvailable()) {
            tmpfs_.emplace(1024 * 1024, 1024);
        } else {
            onDisk_.emplace();
        }
    }

    const fs::path& path() const { return tmpfs_ ? tmpfs_->path() : onDisk_->path(); }

private:
    std::optional<TmpfsFolder> tmpfs_;
    std::optional<test::WorkingFolder> onDisk_;
};

TEST(SettlementKill, EveryKillLeavesAWholeLineWithTheOldOrANewerHighScore)
{
    const KillFolder folder;
    const fs::path file = folder.path() / "Print.txt";

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Start-up takes some 10 ms: the child dies while starting, reading, between and inside writes.
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);

    const std::regex wholeLine("[ -][0-9]+ \r\n");
    constexpr int kLeastKills = 200;
    constexpr int kMostKills = 2000;
    constexpr std::size_t kLeastSettlements = 500;
    std::int64_t lastStored = 0;
    std::int64_t lastInFile = 0;
    std::size_t settlements = 0;
    int kills = 0;
    while (kills < kMostKills && (kills < kLeastKills || settlements < kLeastSettlements)) {
        const ChildRun run = runAndKill(folder.path(), std::chrono::microseconds(delayMicroseconds(random)));
        ++kills;
        settlements += run.stored.size();
        if (!run.stored.empty()) {
            lastStored = run.stored.back();
        }
        if (!fs::exists(file)) {
            ASSERT_EQ(lastStored, 0) << "the file vanished after kill " << kills;
            continue;
        }
        const std::string bytes = test::readFile(file).toStdString();
        ASSERT_TRUE(std::regex_match(bytes, wholeLine)) << "kill " << kills << " left \"" << bytes << "\"";
        const std::int64_t inFile = std::stoll(bytes);
        ASSERT_GE(inFile, lastStored) << "kill " << kills << " lost a stored high score";
        ASSERT_GE(inFile, lastInFile) << "kill " << kills << " brought back an older high score";
        lastInFile = inFile;
    }
    EXPECT_GE(settlements, kLeastSettlements) << "too few settlements were interrupted to prove anything";

    std::size_t leftovers = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename() != "Print.txt") {
            ++leftovers;
        }
    }
    std::cout << settlements << " settlements in " << kills << " killed runs; " << leftovers
              << " half-written copies left beside Print.txt\n";
}

}  // namespace
}  // namespace vex::reliability
