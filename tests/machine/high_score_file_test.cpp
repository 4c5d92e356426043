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
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "disk_without_locks.h"
#include "held_lock.h"
#include "machine/high_score_file.h"
#include "paying_rows.h"
#include "play_fakes.h"

namespace vex::test {
namespace {

using namespace std::string_literals;

// The limits come from the library because -9223372036854775808 cannot be written as one signed
// literal: the minus is applied after the digits, which by themselves do not fit 64 signed bits.
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

// An ASSERT here leaves only this helper, not the test that called it, so a failed write is
// reported and the test runs on with whatever the file holds. The file is closed on return, so the
// bytes are out of Qt's buffer before the caller goes on.
void writeBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// It returns a value, so it cannot use ASSERT. A file that will not open gives a text of its own,
// which keeps it apart from an empty file, read as "".
std::string readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
}

enum class Entry { File, Missing, Directory, Pipe, PipeWithWriter };

// One thing found at the path and the number that must be read from it. Zero stands both for a
// stored 0 and for no usable number.
struct HostileCase {
    const char* name;
    Entry entry;
    std::string bytes;  // the file's contents, or what the pipe's writer has written
    std::int64_t highScore;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing row would be shown as
// the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFile : public ::testing::TestWithParam<HostileCase> {
protected:
    // The folder must be declared before the path, since members are initialised in that order and
    // the path is built from it. Its destructor removes the folder with whatever the test put
    // there.
    QTemporaryDir folder;
    QString path = folder.filePath("Print.txt");
};

// Puts the case's entry at the path, reads it once, then checks both the number and that nothing
// was consumed or changed. The pipe rows also check that the read returns at all: a plain blocking
// open for reading waits for a writer, and a blocking read waits while a writer keeps an empty
// pipe open.
TEST_P(HostileFile, ReadsTheFirstWholeNumberOrZeroAndLeavesTheFileAlone)
{
    const HostileCase& c = GetParam();
    const QByteArray fileName = QFile::encodeName(path);
    // Stays -1 unless the case has a pipe with a writer, and so also decides whether there is a
    // pipe to drain and close at the end.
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
        // The few bytes fit in the pipe's buffer, so they are taken whole and wait there while the
        // high score is read.
        ASSERT_EQ(write(writer, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
        break;
    }

    EXPECT_EQ(readHighScore(path), c.highScore);
    if (c.entry == Entry::File) {
        // Checks the text parser against the same row as the file reader. The parser reports no
        // number as an empty result, which is folded into the 0 that the file reader gives.
        EXPECT_EQ(parseHighScore(c.bytes).value_or(0), c.highScore) << "reading the file and its text agree";
        EXPECT_EQ(readBytes(path), c.bytes);
    }
    if (writer >= 0) {
        // One byte more than was written, so that extra bytes would show as well as missing ones.
        // For " 777 \r\n" the buffer is 8 bytes and the read must give 7.
        std::string left(c.bytes.size() + 1, '\0');
        // The read fills the buffer before resize() trims it to the count. On an emptied pipe the
        // non-blocking read returns -1, which becomes length 0, so the comparison fails instead of
        // asking for a huge string.
        left.resize(static_cast<std::size_t>(std::max<ssize_t>(read(writer, left.data(), left.size()), 0)));
        close(writer);
        EXPECT_EQ(left, c.bytes) << "bytes were taken from the pipe";
    }
}

// The s suffix keeps NUL bytes that a plain literal would end at. After 4093 blanks, "12345"
// covers offsets 4093 to 4097, so a reader taking 4096 bytes at a time meets "123" and then "45"
// and must join them. The zero-padded row has 31 digits worth 5 yet expects 0: a run of digits
// that long is refused, not worked out. "12abc" gives 0 but "12,34" gives 12, so what follows the
// digits matters.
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

// A score and the exact bytes it must become. The sign takes the place of the leading blank: 90
// gives " 90 \r\n" and -5 gives "-5 \r\n".
struct LineCase {
    const char* name;
    std::int64_t highScore;
    std::string bytes;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class HighScoreLine : public ::testing::TestWithParam<LineCase> {};

// The old contents are 40 bytes and the longest line, for either end of the 64-bit range, is 23,
// so any old tail that survived the store would show in the byte comparison.
TEST_P(HighScoreLine, ReplacesTheWholeFileWithOneLineThatReadsBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    // No number first, so any high score beats it; longer than any line.
    writeBytes(path, "left from an older file\r\n123456789012 \r\n");

    ASSERT_EQ(storeHighScore(path, GetParam().highScore), StoreOutcome::Written);
    EXPECT_EQ(readBytes(path), GetParam().bytes);
    EXPECT_EQ(readHighScore(path), GetParam().highScore);
    // Hidden files are listed too, since a temporary file whose name begins with a dot would
    // otherwise go unseen.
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

// The dollar gives 100 credits and a play costs 10. The losing row leaves 90, the new high score;
// the next play goes to 80 and wins 20, which makes 100 credits. The high score stays 90 because
// it is taken after the price is paid and before the win is added.
TEST_F(MachineTest, DirectoryInPlaceOfTheFileGivesOneWarningAndTheGameGoesOn)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("Print.txt"));
    machine.startRun();
    deposit("$1");

    ::testing::internal::CaptureStderr();
    play(kLosingRow);
    play(kLowThreeRow);
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    // Each warning is one line, so counting line ends counts warnings. Two settlements over the
    // same obstacle must give one.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("Print.txt"), std::string::npos) << warnings;
    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 90");
    EXPECT_EQ(view.shown(Counter::Credit), "CREDITS: 100");
    EXPECT_TRUE(QFileInfo(highScorePath()).isDir());
}

struct LockCase {
    const char* name;
    int operation;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

// MachineTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class LockedByAnotherProgram : public MachineTest, public ::testing::WithParamInterface<LockCase> {};

// A lock held for good freezes neither the load nor a settlement.
TEST_P(LockedByAnotherProgram, LoadReadsTheNumberAndTheSettlementKeepsTheNewHighScoreInMemory)
{
    writeHighScoreFile(" 50 \r\n");
    // Held until the test returns, so the load and both settlements meet it.
    const HeldLock lock(highScorePath(), GetParam().operation);

    machine.startRun();
    // flock() locks are advisory: they bind code that asks for a lock and do not stop a plain
    // read, so the old number can be had even under an exclusive one.
    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 50");
    deposit("$1");
    ::testing::internal::CaptureStderr();
    play(kLosingRow);
    play(kLowThreeRow);
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 90");
    EXPECT_EQ(view.shown(Counter::Credit), "CREDITS: 100");
    // The file and the screen now differ on purpose: 90 lives in memory while the holder's file
    // keeps its 50.
    EXPECT_EQ(highScoreFileBytes(), " 50 \r\n");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("Print.txt is kept locked"), std::string::npos) << warnings;
}

// A shared lock refuses exclusive requests but lets other shared ones in, so the second row fails
// if a store ever settles for a shared lock.
INSTANTIATE_TEST_SUITE_P(Locks, LockedByAnotherProgram,
                         ::testing::Values(LockCase{"Exclusive", LOCK_EX}, LockCase{"Shared", LOCK_SH}),
                         [](const ::testing::TestParamInfo<LockCase>& row) { return row.param.name; });

// Which way a new high score reaches the file: a plain file is replaced by a new one with
// its mode; through the player's own link, the file it leads to is rewritten in place.
struct RouteCase {
    const char* name;
    bool throughLink;  // "Print.txt" is the player's link to "kept/score.txt"
    std::string bytesBefore;
    mode_t mode;
    // Whether the inode number must be the same afterwards, which tells a rewrite in place from a
    // new file renamed over the old.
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
    // Made in the plain rows too, so that one expected folder listing serves both routes.
    ASSERT_TRUE(QDir(folder.path()).mkpath("kept"));
    writeBytes(target, c.bytesBefore);
    // The mode is set after the contents are written, because a 0444 file would refuse
    // writeBytes() to anyone but root. It must also come before the first stat().
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), c.mode), 0);
    if (c.throughLink) {
        ASSERT_EQ(symlink("kept/score.txt", QFile::encodeName(path).constData()), 0);
    }
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &before), 0);

    EXPECT_EQ(storeHighScore(path, 90), StoreOutcome::Written);

    EXPECT_EQ(readBytes(target), " 90 \r\n");
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    // The new file is made while the old one still exists, so the two cannot share an inode
    // number, and equal numbers prove a rewrite in place.
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFileAfter);
    // Qt gives the link's target as an absolute path, though the link itself is relative, and an
    // empty string for a file that is no link.
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), c.throughLink ? QFileInfo(target).absoluteFilePath() : QString());
    // QDir sorts by name without regard to case by default, so "kept" comes before "Print.txt".
    // The System flag adds pipes and broken links, which would otherwise be left out.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"kept", "Print.txt"}));
}

// The 0444 row can be written because a rename needs write permission on the folder, not on the
// file it replaces; the new file must still end up 0444. The tail after " 50 \r\n" is no obstacle
// for a plain file, while the linked row starts from a single score line.
INSTANTIATE_TEST_SUITE_P(
    Routes, HighScoreRoute,
    ::testing::Values(RouteCase{"PlainFileIsReplaced", false, " 50 \r\nan older tail\r\n", 0640, false},
                      RouteCase{"ReadOnlyFileInAWritableFolderIsReplaced", false, " 50 \r\nan older tail\r\n", 0444,
                                false},
                      RouteCase{"PlayersLinkLeadsToARewriteInPlace", true, " 50 \r\n", 0600, true}),
    [](const ::testing::TestParamInfo<RouteCase>& row) { return row.param.name; });

// Used as a user id and as a group id. The kernel takes bare numbers, so no account with this one
// has to exist.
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
    // The flush is needed because the child leaves through _exit(), which does not write out
    // stdio's buffers, so the reason would be lost.
    const auto fail = [](const char* why) {
        std::printf("child: %s\n", why);
        std::fflush(stdout);
        return 1;
    };
    // The order matters: once setuid() has given up root, the process may no longer change its
    // groups. The extra groups go first, then the group, then the user.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        return fail("could not drop root");
    }
    // If the folder could still be written, the store could replace the file through a new one and
    // the rows would no longer test the rewrite in place.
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
    // Checked before any play, so a wrong load is not mistaken for a wrong store: the row with
    // "-12345" must load as -12345, not 0.
    if (machine.state().highScore != loaded) {
        return fail("the old high score was not read");
    }
    machine.deposit(moneyButton("$1"));
    // The draws are queued before the press that uses them. The dollar's 100 credits less the
    // price of 10 give 90, which beats each row's loaded score of 50, -12345 or 0.
    random.replay(drawsFor(kLosingRow));
    machine.pressPlay();
    if (machine.state().highScore != 90 || view.shown(Counter::HiScore) != "HISCORE: 90") {
        return fail("the new high score was not taken");
    }
    random.replay(drawsFor(kLowThreeRow));
    machine.pressPlay();
    // The second play pays 10 from 90 and wins 20. Reaching 100 shows that the store in the first
    // settlement, done or refused, did not stop the game.
    if (machine.state().credits != 100 || view.shown(Counter::Credit) != "CREDITS: 100") {
        return fail("the next play did not run");
    }
    return 0;
}

class HighScoreInReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyFolderCase> {};

// The parent prepares the folder, a forked child plays in it without root's rights, and the parent
// then judges the exit status, the captured warnings and what is left. The fork keeps the loss of
// root, which cannot be undone, out of the other tests, and lets a blocked game be ended.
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
    // Mode 0555 forbids adding, renaming or removing entries, while a file inside can still be
    // written if its own mode allows. It also lets the child in after it has changed user, which
    // the 0700 that QTemporaryDir sets would not.
    ASSERT_EQ(chmod(folderName.constData(), 0555), 0);
    // Opened before the fork so that the child inherits the handle and needs no permission of its
    // own, and kept outside the tested folder so that it does not show up in the listing.
    QTemporaryFile capturedStderr;
    ASSERT_TRUE(capturedStderr.open());

    // Output still in stdio's buffers would be copied by the fork and could be printed twice, once
    // by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(60);  // a game held for good is ended, and fails the test, rather than waited for
        dup2(capturedStderr.handle(), STDERR_FILENO);
        // _exit() runs no destructors, so the child does not remove the temporary folder that the
        // parent still has to inspect.
        _exit(playWithoutWriteAccessToTheFolder(path, c.loaded));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Given back before the checks, as a failed ASSERT returns at once and QTemporaryDir could not
    // empty a folder it may not write.
    ASSERT_EQ(chmod(folderName.constData(), 0700), 0);

    ASSERT_TRUE(WIFEXITED(status)) << "the game was held: ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Opened again by name, which reads from the start. The open handle shares its position with
    // the child's stderr, and that now stands after the last warning.
    const std::string warnings = readBytes(capturedStderr.fileName());
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), c.warnings) << warnings;
    // The pipe row has no expected bytes and must not try to read any: opening a pipe that has no
    // writer would block the test itself.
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

// The new line " 90 \r\n" is 6 bytes. Written over the 16 letters without a cut, it would leave
// "ghijklmnop" behind it. The last number in a row is the count of warnings: 1 where nothing could
// be stored, 0 where the file was rewritten.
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

// Every name in the folder, hidden ones included.
std::set<std::string> entriesOf(const QString& folder)
{
    // A set compares without regard to the order or the case rules of Qt's sorting, so tests can
    // list the expected names in any order.
    std::set<std::string> names;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        names.insert(name.toStdString());
    }
    return names;
}

// Through the player's own link the game rewrites only an empty file or one high-score line:
// a link unpacked with a media pack may lead to any file of the player's, such as a profile.
struct LinkedFileCase {
    const char* name;
    std::string bytesBefore;
    StoreOutcome stored;
    std::string bytesAfter;
};

void PrintTo(const LinkedFileCase& c, std::ostream* os) { *os << c.name; }

class LinkedFile : public ::testing::TestWithParam<LinkedFileCase> {};

TEST_P(LinkedFile, OnlyAnEmptyFileOrOneHighScoreLineIsRewritten)
{
    const LinkedFileCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    const QString target = folder.filePath("home/.profile");
    ASSERT_TRUE(QDir(folder.path()).mkpath("home"));
    writeBytes(target, c.bytesBefore);
    ASSERT_EQ(symlink("home/.profile", QFile::encodeName(path).constData()), 0);

    // 990 is higher than most of the scores in the rows, so a refusal there comes from what the
    // file holds. The row with 5000 shows the other reason to leave it: a better score is already
    // stored.
    EXPECT_EQ(storeHighScore(path, 990), c.stored);

    EXPECT_EQ(readBytes(target), c.bytesAfter);
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"home", "Print.txt"}));
}

// A leading number is not enough: whatever follows the first line, or stands beside the number,
// makes the file not ours. The padded number is 33 bytes with its line end, beyond the 23 of the
// longest line the game writes. Blanks alone are refused although an empty file is accepted. The
// bare "-7\n" shows that the game's own blank and "\r\n" are not required.
INSTANTIATE_TEST_SUITE_P(
    Targets, LinkedFile,
    ::testing::Values(LinkedFileCase{"TextFileIsLeftAsItWas", "export PATH=\"$HOME/bin:$PATH\"\n",
                                     StoreOutcome::NotOurs, "export PATH=\"$HOME/bin:$PATH\"\n"},
                      LinkedFileCase{"NumberThenTextIsLeftAsItWas", "12 monkeys\n", StoreOutcome::NotOurs,
                                     "12 monkeys\n"},
                      LinkedFileCase{"ScoreLineThenAnotherLineIsLeftAsItWas", " 50 \r\n 60 \r\n", StoreOutcome::NotOurs,
                                     " 50 \r\n 60 \r\n"},
                      LinkedFileCase{"NumberPaddedPastTheLongestLineIsLeftAsItWas", std::string(30, ' ') + "50\n",
                                     StoreOutcome::NotOurs, std::string(30, ' ') + "50\n"},
                      LinkedFileCase{"BlanksAloneAreLeftAsItWas", "   \n", StoreOutcome::NotOurs, "   \n"},
                      LinkedFileCase{"EmptyFileTakesTheLine", "", StoreOutcome::Written, " 990 \r\n"},
                      LinkedFileCase{"GamesOwnLineIsRewritten", " 50 \r\n", StoreOutcome::Written, " 990 \r\n"},
                      LinkedFileCase{"BareNumberIsRewritten", "-7\n", StoreOutcome::Written, " 990 \r\n"},
                      LinkedFileCase{"LongestLineTheGameWritesIsRewritten", "-9223372036854775808 \r\n",
                                     StoreOutcome::Written, " 990 \r\n"},
                      LinkedFileCase{"HigherScoreIsKept", " 5000 \r\n", StoreOutcome::AlreadyHeld, " 5000 \r\n"}),
    [](const ::testing::TestParamInfo<LinkedFileCase>& row) { return row.param.name; });

// Has to differ from kNobody, who owns the game folder, and from root, who runs the test;
// otherwise the link would belong to one of those two and the second row would prove nothing.
constexpr uid_t kThirdUser = 65533;

// A link in a game folder of another user's, made by that folder's owner or by a third user;
// it leads to a score file of the player's.
struct LinkOwnerCase {
    const char* name;
    uid_t linkOwner;
    StoreOutcome stored;
    const char* bytesAfter;
};

void PrintTo(const LinkOwnerCase& c, std::ostream* os) { *os << c.name; }

class LinkInAnotherUsersFolder : public ::testing::TestWithParam<LinkOwnerCase> {};

// Three users take part: root stores the score, kNobody owns the folder, and the link belongs to
// kNobody or to the third user. The score file and the link's text are the same in both rows, so
// the link's owner alone decides the outcome.
TEST_P(LinkInAnotherUsersFolder, OnlyTheFolderOwnersLinkIsFollowed)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder and a link to other users";
    }
    const LinkOwnerCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("game"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("kept"));
    const QString target = folder.filePath("kept/score.txt");
    const QString path = folder.filePath("game/Print.txt");
    writeBytes(target, " 50 \r\n");
    // A relative link is resolved from the folder that holds it, "game", hence the step up to
    // reach "kept".
    ASSERT_EQ(symlink("../kept/score.txt", QFile::encodeName(path).constData()), 0);
    ASSERT_EQ(chown(QFile::encodeName(folder.filePath("game")).constData(), kNobody, kNobody), 0);
    // lchown() changes the link itself. chown() would follow it and give away the score file it
    // leads to.
    ASSERT_EQ(lchown(QFile::encodeName(path).constData(), c.linkOwner, c.linkOwner), 0);

    EXPECT_EQ(storeHighScore(path, 990), c.stored);

    EXPECT_EQ(readBytes(target), c.bytesAfter);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(
    Owners, LinkInAnotherUsersFolder,
    ::testing::Values(LinkOwnerCase{"FolderOwnersLink", kNobody, StoreOutcome::Written, " 990 \r\n"},
                      LinkOwnerCase{"ThirdUsersLink", kThirdUser, StoreOutcome::NotAFile, " 50 \r\n"}),
    [](const ::testing::TestParamInfo<LinkOwnerCase>& row) { return row.param.name; });

// Two new high scores, 90 and then 100, each meet the refused link. The first play ends on 110
// after its win, so the losing play that follows goes down to 100 and is still a record.
TEST_F(MachineTest, ALinkToAFileThatHoldsNoHighScoreIsLeftWithOneMessage)
{
    const std::string profile = "# the player's own\nexport EDITOR=vi\n";
    writeBytes(folder.filePath("profile"), profile);
    ASSERT_EQ(symlink("profile", QFile::encodeName(highScorePath()).constData()), 0);
    machine.startRun();
    deposit("$1");

    ::testing::internal::CaptureStderr();
    play(kLowThreeRow);  // 90, then wins 20
    play(kLosingRow);    // 100
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(readBytes(folder.filePath("profile")), profile);
    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 100");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("holds more than the game writes there"), std::string::npos) << warnings;
}

struct NoLocksCase {
    const char* name;
    int error;
};

void PrintTo(const NoLocksCase& c, std::ostream* os) { *os << c.name; }

class OnADiskWithoutLocks : public MachineTest, public ::testing::WithParamInterface<NoLocksCase> {};

TEST_P(OnADiskWithoutLocks, EveryNewHighScoreIsStoredAndTheCauseNamedOnce)
{
    writeHighScoreFile(" 50 \r\n");
    // Set up before the run starts, so the load and each store of the test meet the refusal. The
    // destructor brings the kernel's locks back for later tests.
    const DiskWithoutLocks disk(GetParam().error);
    machine.startRun();
    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 50");
    deposit("$1");

    ::testing::internal::CaptureStderr();
    play(kLowThreeRow);  // 90, then wins 20
    // Read between the two plays to show that 90 was stored at once; the final 100 alone could not
    // tell that.
    EXPECT_EQ(highScoreFileBytes(), " 90 \r\n");
    play(kLosingRow);  // 100
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(highScoreFileBytes(), " 100 \r\n");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("no locks on this disk"), std::string::npos) << warnings;
    // Without a lock the file is still read and compared before it is written.
    EXPECT_EQ(storeHighScore(highScorePath(), 60), StoreOutcome::AlreadyHeld);
    EXPECT_EQ(highScoreFileBytes(), " 100 \r\n");
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"Print.txt"});
}

INSTANTIATE_TEST_SUITE_P(Refusals, OnADiskWithoutLocks,
                         ::testing::Values(NoLocksCase{"NfsWithoutItsLockService", ENOLCK},
                                           NoLocksCase{"LocksNotSupported", EOPNOTSUPP},
                                           NoLocksCase{"LockCallMissing", ENOSYS},
                                           NoLocksCase{"NfsV4ExclusiveLockOnAReadOnlyHandle", EBADF}),
                         [](const ::testing::TestParamInfo<NoLocksCase>& row) { return row.param.name; });

// While alive, the process may write no file past `bytes`, as a disk that takes only part of
// a write: the write is cut there, and the next one fails.
class FileSizeLimit {
public:
    // Only the soft limit is lowered, so a process without privileges can raise it again. Going
    // past it sends SIGXFSZ, which ends the process by default; with the signal ignored, the write
    // returns an error the code under test can handle. The checks are EXPECTs because ASSERT
    // returns from the function, which a constructor does not allow.
    explicit FileSizeLimit(rlim_t bytes)
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        EXPECT_EQ(sigaction(SIGXFSZ, &ignore, &oldAction_), 0);
        struct rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal's action: the other way round, a write past the
        // limit in between would end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    // A copy would put the saved limit and action back a second time, perhaps in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    struct sigaction oldAction_ {};
};

struct ShortWriteCase {
    const char* name;
    bool throughLink;  // rewritten in place; else replaced through a new file
};

void PrintTo(const ShortWriteCase& c, std::ostream* os) { *os << c.name; }

class WriteCutShort : public ::testing::TestWithParam<ShortWriteCase> {};

// Cut after 3 bytes, " 1000 \r\n" written over " 990 \r\n" would read " 100 \r\n": lower than both.
TEST_P(WriteCutShort, LeavesTheOldLineNeverALowerNumber)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    const QString target = GetParam().throughLink ? folder.filePath("score.txt") : path;
    writeBytes(target, " 990 \r\n");
    if (GetParam().throughLink) {
        ASSERT_EQ(symlink("score.txt", QFile::encodeName(path).constData()), 0);
    }

    // Held in an optional so that it can end before the test does, and built in place because it
    // can be neither copied nor moved.
    std::optional<FileSizeLimit> limit(std::in_place, 3);
    const StoreOutcome stored = storeHighScore(path, 1000);
    // Lifted before any check: the limit holds for the whole process and would also cut test
    // output that goes to a file.
    limit.reset();

    EXPECT_EQ(stored, StoreOutcome::LeftAsItWas);
    EXPECT_EQ(readBytes(target), " 990 \r\n");
    // Through the link the folder holds the link and its target, two names; the plain route has
    // "Print.txt" alone. One more would be a new file that was not cleared away.
    EXPECT_EQ(entriesOf(folder.path()).size(), GetParam().throughLink ? 2U : 1U) << "no new file left behind";
    EXPECT_EQ(storeHighScore(path, 1000), StoreOutcome::Written) << "once the disk takes it";
    EXPECT_EQ(readBytes(target), " 1000 \r\n");
}

INSTANTIATE_TEST_SUITE_P(Routes, WriteCutShort,
                         ::testing::Values(ShortWriteCase{"InPlaceThroughALink", true},
                                           ShortWriteCase{"NewFileForAPlainOne", false}),
                         [](const ::testing::TestParamInfo<ShortWriteCase>& row) { return row.param.name; });

// It may hold a higher score than the game knows; replacing it would lose that score.
TEST(FileThePlayerMayNeitherReadNorWrite, IsLeftAsItWas)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads and writes through any permission bit; the hostile-file test of the high "
                        "score makes the bits hold for root";
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    writeBytes(path, " 5000 \r\n");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);

    const StoreOutcome stored = storeHighScore(path, 90);
    // Access is given back before the checks, since readBytes() would otherwise be refused as well
    // and return its "(unreadable)" text.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0600), 0);

    EXPECT_EQ(stored, StoreOutcome::NoAccess);
    EXPECT_EQ(readBytes(path), " 5000 \r\n");
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"Print.txt"});
}

// A group of the player's other than the one new files get, if there is one.
std::optional<gid_t> anotherGroupOfThePlayers()
{
    // Root may give a file to any group, so a fixed one that is not root's own will do.
    if (geteuid() == 0) {
        return kNobody;
    }
    // With size 0, getgroups() only returns the count. A failure gives -1, which is raised to 0
    // here, as the cast would turn it into an enormous size. The second call fills the list, and
    // the list is then trimmed to what was really returned.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(std::max(getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    const auto other = std::ranges::find_if(groups, [](gid_t group) { return group != getegid(); });
    return other != groups.end() ? std::optional<gid_t>(*other) : std::nullopt;
}

// A file shared by a group (0660) stays readable by the other players of that group.
TEST(ReplacedFile, KeepsTheOldFilesGroupAndMode)
{
    const std::optional<gid_t> group = anotherGroupOfThePlayers();
    if (!group) {
        GTEST_SKIP() << "the player is in no group but the one new files get";
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    const QByteArray name = QFile::encodeName(path);
    writeBytes(path, " 50 \r\n");
    // A user id of -1 leaves the owner as it is, so only the group changes.
    ASSERT_EQ(chown(name.constData(), static_cast<uid_t>(-1), *group), 0);
    ASSERT_EQ(chmod(name.constData(), 0660), 0);
    struct stat before {};
    ASSERT_EQ(stat(name.constData(), &before), 0);

    EXPECT_EQ(storeHighScore(path, 90), StoreOutcome::Written);

    struct stat after {};
    ASSERT_EQ(stat(name.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced through a new file";
    // A new file normally gets its maker's group, which the helper made sure is a different one,
    // so this holds only if the store carries the group over to the new file.
    EXPECT_EQ(after.st_gid, *group);
    EXPECT_EQ(after.st_mode & 07777, 0660U);
    EXPECT_EQ(readBytes(path), " 90 \r\n");
}

// A shared game folder, sticky like /tmp: another player's file may be written, not renamed over.
TEST(StickySharedFolder, AnotherPlayersFileIsRewrittenInPlace)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make a file of another user's";
    }
    QTemporaryDir folder;
    // QTemporaryDir makes its folder 0700, and the child, as another user, could not pass through
    // it to "shared".
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("shared"));
    const QByteArray shared = QFile::encodeName(folder.filePath("shared"));
    // The leading 1 is the sticky bit: in such a folder an entry may be renamed or removed only by
    // its owner, the folder's owner or root. The child is none of these for "Print.txt", though it
    // may add files. chmod() is used because the umask does not reduce its mode.
    ASSERT_EQ(chmod(shared.constData(), 01777), 0);
    const QString path = folder.filePath("shared/Print.txt");
    const QByteArray name = QFile::encodeName(path);
    writeBytes(path, " 50 \r\n");
    ASSERT_EQ(chown(name.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(name.constData(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(stat(name.constData(), &before), 0);

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(60);
        if (setgroups(0, nullptr) != 0 || setgid(kThirdUser) != 0 || setuid(kThirdUser) != 0) {
            _exit(100);
        }
        // The outcome crosses to the parent as the exit status, which carries only the low 8 bits.
        _exit(static_cast<int>(storeHighScore(path, 90)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(StoreOutcome::Written));
    EXPECT_EQ(readBytes(path), " 90 \r\n");
    struct stat after {};
    ASSERT_EQ(stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // A file put in its place would belong to the user who made it, kThirdUser. The old owner
    // together with the old inode shows the rewrite in place.
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(entriesOf(folder.filePath("shared")), std::set<std::string>{"Print.txt"})
        << "the new file that could not be renamed is gone";
}

// A game killed between making its new file and renaming it leaves the file behind.
TEST(LeftoverNewFiles, OnlyThePlayersOwnWithTheGamesMarkAreRemoved)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    writeBytes(folder.filePath("Print.txt"), " 50 \r\n");
    const std::set<std::string> kept{
        "Print.txt.vexhollow-a1B2c",    // one letter short
        "Print.txt.vexhollow-a1B2c3d",  // one too many
        "Print.txt.vexhollow-a1-2c3",   // not six letters or digits
        "Print.txt.a1B2c3",             // no mark
        "Other.txt.vexhollow-a1B2c3",   // another file's
        "notes.txt",
    };
    for (const std::string& file : kept) {
        writeBytes(folder.filePath(QString::fromStdString(file)), "the player's\n");
    }
    writeBytes(folder.filePath("Print.txt.vexhollow-a1B2c3"), " 40");
    writeBytes(folder.filePath("Print.txt.vexhollow-Q9z8Y7"), "");
    // It leads to a file that must survive. The link itself has to stay, and the last check shows
    // that its target was not touched through it.
    ASSERT_EQ(symlink("notes.txt", QFile::encodeName(folder.filePath("Print.txt.vexhollow-L1nk00")).constData()), 0);
    ASSERT_TRUE(dir.mkdir("Print.txt.vexhollow-F0lder"));
    std::set<std::string> expected = kept;
    expected.insert({"Print.txt", "Print.txt.vexhollow-L1nk00", "Print.txt.vexhollow-F0lder"});
    // Only root can give a file to another user, so this part is added when possible and the rest
    // of the test runs either way.
    if (geteuid() == 0) {
        const QString others = folder.filePath("Print.txt.vexhollow-0ther5");
        writeBytes(others, " 70");
        ASSERT_EQ(chown(QFile::encodeName(others).constData(), kNobody, kNobody), 0);
        expected.insert("Print.txt.vexhollow-0ther5");
    }

    // There is no separate call to clean up: the leftovers must be gone by the time an ordinary
    // store returns.
    EXPECT_EQ(storeHighScore(folder.filePath("Print.txt"), 90), StoreOutcome::Written);

    EXPECT_EQ(entriesOf(folder.path()), expected);
    EXPECT_EQ(readBytes(folder.filePath("notes.txt")), "the player's\n");
}

// A store that fails leaves the best balance of the run pending.
struct RetryCase {
    const char* name;
    bool endsAfterTheFirstPlay;  // else a second play, with no new high score, settles
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class StoreKeptOutByALock : public MachineTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(StoreKeptOutByALock, IsMadeAgainAtTheNextSettlementOrAtTheEnd)
{
    writeHighScoreFile(" 50 \r\n");
    // In an optional so that the lock can be released halfway, between the store that fails and
    // the chance to make it again.
    std::optional<HeldLock> lock(std::in_place, highScorePath(), LOCK_EX);
    machine.startRun();
    deposit("$1");
    ::testing::internal::CaptureStderr();
    play(kLosingRow);  // 90
    EXPECT_EQ(highScoreFileBytes(), " 50 \r\n");
    lock.reset();

    if (GetParam().endsAfterTheFirstPlay) {
        machine.endRun();
    } else {
        // The balance falls from 90 to 80, so this settlement brings no high score of its own. If
        // it writes 90, that can only be the score left pending by the first play.
        play(kLosingRow);  // 80
    }
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(highScoreFileBytes(), " 90 \r\n");
    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 90");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    // A lower score is planted as a probe: if 90 were still pending, the next endRun() would beat
    // 7 and overwrite it. In the row that ends after the first play, this is the second endRun(),
    // which must store nothing either.
    writeHighScoreFile(" 7 \r\n");
    machine.endRun();
    EXPECT_EQ(highScoreFileBytes(), " 7 \r\n") << "nothing is left to store at the end";
}

INSTANTIATE_TEST_SUITE_P(Chances, StoreKeptOutByALock,
                         ::testing::Values(RetryCase{"NextSettlement", false}, RetryCase{"EndOfTheGame", true}),
                         [](const ::testing::TestParamInfo<RetryCase>& row) { return row.param.name; });

// Ends the lock when the settled play is told: after the settlement's own try, before the
// end that 0 credits bring.
class LockEndedAtTheSettledPlay final : public MachineView {
public:
    // Keeps a reference to the test's own optional, so the lock must be declared before this view
    // and outlive it. Resetting it here releases the very lock the test took.
    explicit LockEndedAtTheSettledPlay(std::optional<HeldLock>& lock) : lock_(lock) {}

    void hidePayTable() override {}
    void hideMoneyButton(const MoneyButton&) override {}
    void showPricePanel() override {}
    void writeCounter(Counter, const std::string&) override {}
    void showReelSlot(int, int) override {}
    void playSettled(const SettledPlay&) override
    {
        if (endLockAtNextSettlement) {
            lock_.reset();
        }
    }
    void endProgram() override { ended = true; }

    // Set by the test before each play, so that the lock survives the earlier settlements and is
    // released only in the one that brings the credits to 0.
    bool endLockAtNextSettlement = false;
    bool ended = false;

private:
    std::optional<HeldLock>& lock_;
};

// The first play makes 90 the high score, but the lock keeps it out of the file, and later plays
// only go down. In the tenth, the settlement still meets the lock, playSettled() then releases it,
// and the credits are 0. Only the store made on the way to endProgram() can therefore put 90 in
// the file.
TEST(GameEndedByZeroCredits, StoresThePendingHighScoreBeforeItEnds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Print.txt");
    writeBytes(path, " 50 \r\n");
    std::optional<HeldLock> lock(std::in_place, path, LOCK_EX);
    CallLog log;
    LockEndedAtTheSettledPlay view(lock);
    FakeCues cues{log};
    ReplayRandom random{log};
    Machine machine(view, cues, random, path);
    machine.startRun();
    machine.deposit(moneyButton("$1"));

    ::testing::internal::CaptureStderr();
    for (int play = 1; play <= 10; ++play) {  // 90, 80, .. 0: never a win
        view.endLockAtNextSettlement = play == 10;
        random.replay(drawsFor(kLosingRow));
        machine.pressPlay();
    }
    ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(view.ended);
    EXPECT_EQ(readBytes(path), " 90 \r\n");
}

// Every new high score meets the lock; only the first store waits for it.
TEST_F(MachineTest, ALockHeldForGoodIsWaitedForOnceARun)
{
    writeHighScoreFile(" 50 \r\n");
    const HeldLock lock(highScorePath(), LOCK_EX);
    machine.startRun();
    deposit("$1");
    ::testing::internal::CaptureStderr();
    play(kLowThreeRow);  // 90, then wins 20: waits once

    // Started after the first play, whose wait is allowed. The steady clock is not moved by
    // changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    // The first play ended on 110. Each further one pays 10, which sets the new high score, and
    // then wins 20: 100 and 120, 110 and 130, 120 and 140. So each of the three has something new
    // to store.
    for (const char* highScore : {"HISCORE: 100", "HISCORE: 110", "HISCORE: 120"}) {
        play(kLowThreeRow);
        EXPECT_EQ(view.shown(Counter::HiScore), highScore);
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    ::testing::internal::GetCapturedStderr();

    // One wait is 1.5 s; three more would be 4.5 s.
    EXPECT_LT(spent, std::chrono::milliseconds(1500));
    // Shows that the lock was in force throughout: the plays were quick because they gave up
    // without waiting, not because the store got through.
    EXPECT_EQ(highScoreFileBytes(), " 50 \r\n");
}

}  // namespace
}  // namespace vex::test
