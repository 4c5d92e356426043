// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The reader of every game file: a regular file whole, or nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "file_open_recorder.h"
#include "files/regular_file.h"

namespace vex::test {
namespace {

void writeBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

std::optional<std::string> read(const QString& path, qint64 largest)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, largest);
    return bytes ? std::optional(bytes->toStdString()) : std::nullopt;
}

enum class Entry { File, Missing, Folder, Pipe, Socket, LinkToFile, LinkToDevice, System };

struct ReadCase {
    const char* name;
    Entry entry;
    std::string bytes;  // the file's contents; for System, the path of a file of
                        // the system
    qint64 largest;
    std::optional<std::string> read;  // nothing: refused
    bool startOnly;                   // `read` is only the start of what is read
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class RegularFileRead : public ::testing::TestWithParam<ReadCase> {
protected:
    QTemporaryDir folder;
};

TEST_P(RegularFileRead, GivesTheWholeFileOrNothing)
{
    const ReadCase& c = GetParam();
    QString path = folder.filePath("game.file");
    const QByteArray name = QFile::encodeName(path);
    switch (c.entry) {
    case Entry::File: writeBytes(path, c.bytes); break;
    case Entry::Missing: break;
    case Entry::Folder: ASSERT_TRUE(QDir(folder.path()).mkdir("game.file")); break;
    case Entry::Pipe: ASSERT_EQ(mkfifo(name.constData(), 0644), 0); break;
    case Entry::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof address.sun_path));
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()) + 1);
        const int handle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(handle);
        break;
    }
    case Entry::LinkToFile:
        ASSERT_TRUE(QDir(folder.path()).mkdir("elsewhere"));
        writeBytes(folder.filePath("elsewhere/kept"), c.bytes);
        ASSERT_EQ(symlink("elsewhere/kept", name.constData()), 0);
        break;
    case Entry::LinkToDevice: ASSERT_EQ(symlink("/dev/null", name.constData()), 0); break;
    case Entry::System:
        path = QString::fromStdString(c.bytes);
        if (access(c.bytes.c_str(), R_OK) != 0) {
            GTEST_SKIP() << c.bytes << " cannot be read here";
        }
        break;
    }

    const std::optional<std::string> got = read(path, c.largest);

    if (c.startOnly) {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->substr(0, c.read->size()), *c.read);
    } else {
        EXPECT_EQ(got, c.read);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RegularFileRead,
    ::testing::Values(
        ReadCase{"File", Entry::File, "any bytes\r\n", 100, "any bytes\r\n", false},
        ReadCase{"EmptyFile", Entry::File, "", 100, "", false},
        ReadCase{"FileAtTheLimit", Entry::File, "0123456789", 10, "0123456789", false},
        ReadCase{"FileOverTheLimit", Entry::File, "0123456789A", 10, std::nullopt, false},
        ReadCase{"LinkToAFile", Entry::LinkToFile, "linked bytes", 100, "linked bytes", false},
        ReadCase{"Missing", Entry::Missing, "", 100, std::nullopt, false},
        ReadCase{"Folder", Entry::Folder, "", 100, std::nullopt, false},
        ReadCase{"PipeWithoutWriter", Entry::Pipe, "", 100, std::nullopt, false},
        ReadCase{"Socket", Entry::Socket, "", 100, std::nullopt, false},
        ReadCase{"LinkToADevice", Entry::LinkToDevice, "", 100, std::nullopt, false},
        ReadCase{"Device", Entry::System, "/dev/zero", 100, std::nullopt, false},
        // The kernel reports a length of 0 for its own files: such a file is read to its end.
        ReadCase{"ZeroLengthReportedWithContent", Entry::System, "/proc/self/status", 64 * 1024, "Name:", true},
        ReadCase{"ZeroLengthReportedPastTheLimit", Entry::System, "/proc/self/status", 16, std::nullopt, false},
        // A page reported, a line held: the file ends before the length it was opened with, as
        // a file cut short while it is read does.
        ReadCase{"EndsBeforeItsReportedLength", Entry::System, "/sys/kernel/mm/transparent_hugepage/enabled", 64 * 1024,
                 std::nullopt, false}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

// A file cut short and lengthened again, over and over, while the game reads it: a long version
// (100 bytes of 'a', then zeros up to 4 MiB, which the kernel reads in several steps) and a
// short one (the 100 bytes). Each change of length is one step of the kernel's, so the file
// only ever holds one version or the other, and a read gives one of them whole or nothing:
// never the start of the long one (the file shrank under the read) and never more than the
// short one (it grew). A real race, run many times, rather than a hook in the reader: a reader
// that takes a shrunken file meets it some 80 times in 20,000 reads here.
TEST(RegularFileChangingWhileRead, GivesAWholeVersionOrNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("changing");
    const std::string shortVersion(100, 'a');
    const std::string longVersion = shortVersion + std::string(4 * 1024 * 1024 - 100, '\0');
    writeBytes(path, longVersion);
    const int handle = open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        while (!stop) {
            if (ftruncate(handle, 100) != 0 || ftruncate(handle, 4 * 1024 * 1024) != 0) {
                return;
            }
        }
    });

    // Enough reads that many of them meet a change, however the threads are scheduled.
    int reads = 0;
    int refused = 0;
    int wrong = 0;
    for (; reads < 100'000 && (reads < 20'000 || refused < 200); ++reads) {
        const std::optional<std::string> got = read(path, 8 * 1024 * 1024);
        if (!got) {
            ++refused;
        } else if (*got != longVersion && *got != shortVersion) {
            ++wrong;
        }
    }
    stop = true;
    changer.join();
    close(handle);

    EXPECT_EQ(wrong, 0) << "of " << reads << " reads";
    EXPECT_GT(refused, 0) << "no read of " << reads << " met a change: nothing was proved";
}

// Opening a device can act on it (a tape rewinds, a watchdog starts), and opening a pipe wakes
// its writer: the reader looks at what is no regular file, directly or through a link, and never
// opens it. A pipe stands in for the device, as anyone may make one; the kernel reports its
// opens like a device's.
TEST(RegularFileNotRegular, IsNeverOpened)
{
    QTemporaryDir folder;
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0644), 0);
    ASSERT_EQ(symlink("pipe", QFile::encodeName(folder.filePath("link")).constData()), 0);
    writeBytes(folder.filePath("plain"), "seen");
    FileOpenRecorder opened(folder.path());

    EXPECT_EQ(read(folder.filePath("plain"), 100), "seen");
    EXPECT_EQ(read(folder.filePath("pipe"), 100), std::nullopt);
    EXPECT_EQ(read(folder.filePath("link"), 100), std::nullopt);

    EXPECT_EQ(opened.take(), QStringList{"plain"}) << "the recorder sees the plain file, and only it";
}

// A link to a pipe swapped in for the file and out again, over and over, while the game reads
// it: every read gives the file or nothing, and the pipe is never opened, not even in the
// instant between a look at the name and an open of it. A real race, run many times: a reader
// that looks at the name and then opens it opens the pipe some 5 to 15 times in 300,000 reads
// here.
TEST(RegularFileSwappedForALink, NeverOpensWhatTheLinkLeadsTo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("elsewhere"));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("elsewhere/pipe")).constData(), 0644), 0);
    const QByteArray name = QFile::encodeName(folder.filePath("game.file"));
    const QByteArray fileAside = QFile::encodeName(folder.filePath("file.aside"));
    const QByteArray linkAside = QFile::encodeName(folder.filePath("link.aside"));
    FileOpenRecorder opened(folder.filePath("elsewhere"));
    // A rename puts each in place in one step: the name never goes missing.
    const auto swapOnce = [&] {
        QFile file(QFile::decodeName(fileAside));
        if (!file.open(QIODevice::WriteOnly) || file.write("whole") != 5) {
            return false;
        }
        file.close();
        return rename(fileAside.constData(), name.constData()) == 0 &&
               symlink("elsewhere/pipe", linkAside.constData()) == 0 &&
               rename(linkAside.constData(), name.constData()) == 0;
    };
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop && swapOnce()) {
        }
    });

    constexpr int kReads = 300'000;
    int whole = 0;
    int refused = 0;
    int wrong = 0;
    for (int n = 0; n < kReads; ++n) {
        const std::optional<std::string> got = read(QFile::decodeName(name), 100);
        if (!got) {
            ++refused;
        } else if (*got == "whole") {
            ++whole;
        } else {
            ++wrong;
        }
    }
    stop = true;
    swapper.join();

    EXPECT_EQ(opened.take().size(), 0) << "opens of the pipe in " << kReads << " reads";
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(whole, 0) << "no read met the file: nothing was proved";
    EXPECT_GT(refused, 0) << "no read met the link: nothing was proved";
}

}  // namespace
}  // namespace vex::test
