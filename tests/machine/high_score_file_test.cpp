// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// "Print.txt" against hostile contents and failing writes: never a crash, never a half file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "machine/high_score_file.h"
#include "play_fakes.h"

namespace vex::test {
namespace {

using namespace std::string_literals;

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

void writeBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

std::string readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
}

enum class Entry { File, Missing, Directory, Pipe, PipeWithWriter };

struct HostileCase {
    const char* name;
    Entry entry;
    std::string bytes;  // the file's contents, or what the pipe's writer has written
    std::int64_t highScore;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFile : public ::testing::TestWithParam<HostileCase> {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath("Print.txt");
};

TEST_P(HostileFile, ReadsTheFirstWholeNumberOrZeroAndLeavesTheFileAlone)
{
    const HostileCase& c = GetParam();
    const QByteArray fileName = QFile::encodeName(path);
    int writer = -1;
    switch (c.entry) {
    case Entry::File: writeBytes(path, c.bytes); break;
    case Entry::Missing: break;
    case Entry::Directory: ASSERT_TRUE(QDir(folder.path()).mkdir("Print.txt")); break;
    case Entry::Pipe: ASSERT_EQ(mkfifo(fileName.constData(), 0644), 0); break;
    case Entry::PipeWithWriter:
        ASSERT_EQ(mkfifo(fileName.constData(), 0644), 0);
        // Reading and writing: the pipe keeps a writer that never closes it.
        writer = open(fileName.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(write(writer, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
        break;
    }

    EXPECT_EQ(readHighScore(path), c.highScore);
    if (c.entry == Entry::File) {
        EXPECT_EQ(parseHighScore(c.bytes).value_or(0), c.highScore) << "reading the file and its text agree";
        EXPECT_EQ(readBytes(path), c.bytes);
    }
    if (writer >= 0) {
        std::string left(c.bytes.size() + 1, '\0');
        left.resize(static_cast<std::size_t>(std::max<ssize_t>(read(writer, left.data(), left.size()), 0)));
        close(writer);
        EXPECT_EQ(left, c.bytes) << "bytes were taken from the pipe";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contents, HostileFile,
    ::testing::Values(HostileCase{"Missing", Entry::Missing, "", 0}, HostileCase{"Empty", Entry::File, "", 0},
                      HostileCase{"OnlyBlanksAndLineEnds", Entry::File, "   \r\n \n\r  ", 0},
                      HostileCase{"Letters", Entry::File, "abc", 0},
                      HostileCase{"DigitsThenLetters", Entry::File, "12abc", 0},
                      HostileCase{"BeyondSixtyFourBits", Entry::File, "99999999999999999999", 0},
                      HostileCase{"LargestSixtyFourBits", Entry::File, "9223372036854775807", kLargest},
                      HostileCase{"SmallestSixtyFourBits", Entry::File, "-9223372036854775808 \r\n", kSmallest},
                      HostileCase{"Negative", Entry::File, "-5", -5},
                      HostileCase{"MachineWrittenLine", Entry::File, " 250 \r\n", 250},
                      HostileCase{"CommaEndsTheNumber", Entry::File, "12,34", 12},
                      HostileCase{"OnlyTheFirstNumberCounts", Entry::File, "7 8\r\n9", 7},
                      HostileCase{"NulBytes", Entry::File, "\0\0\0"s, 0},
                      HostileCase{"NulInsideTheNumber", Entry::File, "42\0 \r\n"s, 0},
                      HostileCase{"LongRunOfBlanksBeforeANumber", Entry::File,
                                  std::string(100'000, ' ') + "\r\n42 \r\n", 42},
                      HostileCase{"NumberAcrossAReadBoundary", Entry::File, std::string(4093, ' ') + "12345 ", 12345},
                      HostileCase{"ZeroPaddedPastTheLongestNumber", Entry::File,
                                  std::string(4080, ' ') + std::string(30, '0') + "5", 0},
                      HostileCase{"Directory", Entry::Directory, "", 0}, HostileCase{"Pipe", Entry::Pipe, "", 0},
                      HostileCase{"PipeHoldingANumber", Entry::PipeWithWriter, " 777 \r\n", 0}),
    [](const ::testing::TestParamInfo<HostileCase>& row) { return row.param.name; });

struct LineCase {
    const char* name;
    std::int64_t highScore;
    std::string bytes;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class HighScoreLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(HighScoreLine, ReplacesTheWholeFileWithOneLineThatReadsBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    // No number first, so any high score beats it; longer than any line.
    writeBytes(path, "left from an older file\r\n123456789012 \r\n");

    ASSERT_EQ(storeHighScore(path, GetParam().highScore), HighScoreStore::Written);
    EXPECT_EQ(readBytes(path), GetParam().bytes);
    EXPECT_EQ(readHighScore(path), GetParam().highScore);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Print.txt"})
        << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Lines, HighScoreLine,
                         ::testing::Values(LineCase{"Ninety", 90, " 90 \r\n"}, LineCase{"Zero", 0, " 0 \r\n"},
                                           LineCase{"TwoHundredFifty", 250, " 250 \r\n"},
                                           LineCase{"Negative", -5, "-5 \r\n"},
                                           LineCase{"Largest", kLargest, " 9223372036854775807 \r\n"},
                                           LineCase{"Smallest", kSmallest, "-9223372036854775808 \r\n"}),
                         [](const ::testing::TestParamInfo<LineCase>& row) { return row.param.name; });

TEST_F(MachineTest, DirectoryInPlaceOfTheFileGivesOneWarningAndTheGameGoesOn)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("Print.txt"));
    machine.startRun();
    deposit("$1");

    ::testing::internal::CaptureStderr();
    play("2 3 3 3 3");
    play("0 0 0 2 5");
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("Print.txt"), std::string::npos) << warnings;
    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 90");
    EXPECT_EQ(view.shown(Counter::Credit), "CREDITS: 100");
    EXPECT_TRUE(QFileInfo(highScorePath()).isDir());
}

// Another program's lock on "Print.txt", through an open file of its own, held until it goes.
class HeldLock {
public:
    HeldLock(const QString& path, int operation)
        : handle_(open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_GE(handle_, 0);
        EXPECT_EQ(flock(handle_, operation), 0);
    }
    ~HeldLock() { close(handle_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int handle_;
};

struct LockCase {
    const char* name;
    int operation;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class LockedByAnotherProgram : public MachineTest, public ::testing::WithParamInterface<LockCase> {};

// A lock held for good freezes neither the load nor a settlement.
TEST_P(LockedByAnotherProgram, LoadReadsTheNumberAndTheSettlementKeepsTheNewHighScoreInMemory)
{
    writeHighScoreFile(" 50 \r\n");
    const HeldLock lock(highScorePath(), GetParam().operation);

    machine.startRun();
    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 50");
    deposit("$1");
    ::testing::internal::CaptureStderr();
    play("2 3 3 3 3");
    play("0 0 0 2 5");
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 90");
    EXPECT_EQ(view.shown(Counter::Credit), "CREDITS: 100");
    EXPECT_EQ(highScoreFileBytes(), " 50 \r\n");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("Print.txt is kept locked"), std::string::npos) << warnings;
}

INSTANTIATE_TEST_SUITE_P(Locks, LockedByAnotherProgram,
                         ::testing::Values(LockCase{"Exclusive", LOCK_EX}, LockCase{"Shared", LOCK_SH}),
                         [](const ::testing::TestParamInfo<LockCase>& row) { return row.param.name; });

// Which way a new high score reaches the file: a plain file is replaced by a new one with
// its mode; through the player's own link, the file it leads to is rewritten in place.
struct RouteCase {
    const char* name;
    bool throughLink;  // "Print.txt" is the player's link to "kept/score.txt"
    mode_t mode;
    bool sameFileAfter;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class HighScoreRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(HighScoreRoute, StoresTheLineWhereThePlayerExpectsIt)
{
    const RouteCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    const QString target = c.throughLink ? folder.filePath("kept/score.txt") : path;
    ASSERT_TRUE(QDir(folder.path()).mkpath("kept"));
    writeBytes(target, " 50 \r\nan older tail\r\n");
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), c.mode), 0);
    if (c.throughLink) {
        ASSERT_EQ(symlink("kept/score.txt", QFile::encodeName(path).constData()), 0);
    }
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &before), 0);

    EXPECT_EQ(storeHighScore(path, 90), HighScoreStore::Written);

    EXPECT_EQ(readBytes(target), " 90 \r\n");
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFileAfter);
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), c.throughLink ? QFileInfo(target).absoluteFilePath() : QString());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"kept", "Print.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Routes, HighScoreRoute,
                         ::testing::Values(RouteCase{"PlainFileIsReplaced", false, 0640, false},
                                           RouteCase{"ReadOnlyFileInAWritableFolderIsReplaced", false, 0444, false},
                                           RouteCase{"PlayersLinkLeadsToARewriteInPlace", true, 0600, true}),
                         [](const ::testing::TestParamInfo<RouteCase>& row) { return row.param.name; });

constexpr uid_t kNobody = 65534;

// "Print.txt" in a folder the player may not add a file to, as the player finds it.
struct ReadOnlyFolderCase {
    const char* name;
    const char* bytesBefore;                // nullptr: a named pipe
    mode_t mode;                            // of "Print.txt", owned by whoever runs the test
    std::int64_t loaded;                    // the high score the load step reads
    std::optional<std::string> bytesAfter;  // nothing: it must still be the pipe
    int warnings;
};

void PrintTo(const ReadOnlyFolderCase& c, std::ostream* os) { *os << c.name; }

// Runs in a child process. Root ignores permission bits, so the child first drops to an
// unprivileged user; then it plays a game whose first settlement sets a new high score of 90.
// Returns the child's exit status, 0 when the game went on as it should.
int playWithoutWriteAccessToTheFolder(const QString& path, std::int64_t loaded)
{
    const auto fail = [](const char* why) {
        std::printf("child: %s\n", why);
        std::fflush(stdout);
        return 1;
    };
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        return fail("could not drop root");
    }
    if (access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0) {
        return fail("the folder is still writable");
    }
    CallLog log;
    FakeView view{log};
    FakeCues cues{log};
    ReplayRandom random{log};
    Machine machine{view, cues, random, path};
    log.watch(machine);

    machine.startRun();
    if (machine.state().highScore != loaded) {
        return fail("the old high score was not read");
    }
    machine.deposit(moneyButton("$1"));
    random.replay(drawsFor("2 3 3 3 3"));
    machine.pressPlay();
    if (machine.state().highScore != 90 || view.shown(Counter::HiScore) != "HISCORE: 90") {
        return fail("the new high score was not taken");
    }
    random.replay(drawsFor("0 0 0 2 5"));
    machine.pressPlay();
    if (machine.state().credits != 100 || view.shown(Counter::Credit) != "CREDITS: 100") {
        return fail("the next play did not run");
    }
    return 0;
}

class HighScoreInReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyFolderCase> {};

TEST_P(HighScoreInReadOnlyFolder, WritesOnlyWhatThePlayerMayAndTheGameGoesOn)
{
    const ReadOnlyFolderCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Print.txt");
    const QByteArray fileName = QFile::encodeName(path);
    if (c.bytesBefore == nullptr) {
        ASSERT_EQ(mkfifo(fileName.constData(), 0600), 0);
    } else {
        writeBytes(path, c.bytesBefore);
    }
    struct stat before {};
    ASSERT_EQ(lstat(fileName.constData(), &before), 0);
    ASSERT_EQ(chmod(fileName.constData(), c.mode), 0);
    const QByteArray folderName = QFile::encodeName(folder.path());
    ASSERT_EQ(chmod(folderName.constData(), 0555), 0);
    QTemporaryFile capturedStderr;
    ASSERT_TRUE(capturedStderr.open());

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(60);  // a game held for good is ended, and fails the test, rather than waited for
        dup2(capturedStderr.handle(), STDERR_FILENO);
        _exit(playWithoutWriteAccessToTheFolder(path, c.loaded));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(chmod(folderName.constData(), 0700), 0);

    ASSERT_TRUE(WIFEXITED(status)) << "the game was held: ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string warnings = readBytes(capturedStderr.fileName());
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), c.warnings) << warnings;
    if (c.bytesAfter) {
        EXPECT_EQ(readBytes(path), *c.bytesAfter);
        struct stat after {};
        ASSERT_EQ(lstat(fileName.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not the same file: it can only be rewritten in place";
    } else {
        struct stat entry {};
        ASSERT_EQ(lstat(fileName.constData(), &entry), 0);
        EXPECT_TRUE(S_ISFIFO(entry.st_mode)) << "the pipe was replaced";
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Print.txt"})
        << "no other file made";
}

INSTANTIATE_TEST_SUITE_P(
    Files, HighScoreInReadOnlyFolder,
    ::testing::Values(
        // Mode 0444: no player may write it, whoever runs the test.
        ReadOnlyFolderCase{"FileThePlayerMayNotWriteKeepsItsLine", " 50 \r\n", 0444, 50, " 50 \r\n", 1},
        ReadOnlyFolderCase{"FileThePlayerMayWriteIsRewrittenWhole", " 50 \r\n", 0666, 50, " 90 \r\n", 0},
        // In place, a longer old line is cut after the new one.
        ReadOnlyFolderCase{"LongerLineIsCutAfterTheNewOne", "-12345 \r\nmore\r\n", 0666, -12345, " 90 \r\n", 0},
        ReadOnlyFolderCase{"UnreadableFileIsRewrittenWhole", "abcdefghijklmnop", 0666, 0, " 90 \r\n", 0},
        // Opened for writing, a pipe waits for a reader: it is never written to.
        ReadOnlyFolderCase{"PipeThePlayerMayWriteIsLeftAlone", nullptr, 0666, 0, std::nullopt, 1}),
    [](const ::testing::TestParamInfo<ReadOnlyFolderCase>& row) { return row.param.name; });

}  // namespace
}  // namespace vex::test
