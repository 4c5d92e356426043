// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "high_score_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <thread>

#include "credits.h"
#include "regular_file.h"

namespace vex {

namespace {
constexpr bool isSkipped(char c) { return c == ' ' || c == '\r' || c == '\n'; }
constexpr bool endsNumber(char c) { return isSkipped(c) || c == ','; }
// The longest item taken as a number: a 64-bit number with its sign. Refusing longer ones
// (padded with zeros, say) keeps the read short whatever the file holds.
constexpr std::size_t kLongestItem = 21;
constexpr std::size_t kChunk = 4096;
}  // namespace

std::optional<std::int64_t> parseHighScore(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \r\n");
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = begin;
    while (end < text.size() && !endsNumber(text[end])) {
        ++end;
    }
    std::string_view item = text.substr(begin, end - begin);
    if (item.size() > kLongestItem) {
        return std::nullopt;
    }
    if (item.starts_with('+') && !item.starts_with("+-")) {  // one sign only: "+-5" is no number
        item.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc{} || stop != item.data() + item.size()) {
        return std::nullopt;
    }
    return value;
}

std::string highScoreLine(std::int64_t highScore) { return numberText(highScore) + " \r\n"; }

namespace {

// The first item of the file, read from its start: leading blanks, then at most one item
// and its end, whatever else the file holds.
std::optional<std::int64_t> firstNumberIn(int handle)
{
    std::string text;
    std::string chunk(kChunk, '\0');
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(handle, chunk.data(), chunk.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        offset += got;
        text.append(chunk, 0, static_cast<std::size_t>(got));
        const std::size_t begin = text.find_first_not_of(" \r\n");
        if (begin == std::string::npos) {
            text.clear();
            continue;
        }
        text.erase(0, begin);
        const auto end = std::find_if(text.begin(), text.end(), endsNumber);
        if (end != text.end() || text.size() > kLongestItem) {
            break;
        }
    }
    return parseHighScore(text);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// How long a game waits for another to finish with the file before it goes on without it:
// far longer than any rewrite takes, short enough that a program holding the lock for good
// never freezes the game.
constexpr auto kLockPatience = std::chrono::milliseconds(1500);
constexpr auto kLockRetry = std::chrono::milliseconds(10);

bool lockBefore(int handle, int operation, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (::flock(handle, operation | LOCK_NB) == 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
}

// The file a path names, opened and perhaps locked.
struct OpenedFile {
    FileHandle handle;                                     // empty when the file was not opened
    HighScoreStore refusal = HighScoreStore::LeftAsItWas;  // why, when it was not
    bool writable = false;
    bool throughLink = false;
    bool swapped = false;   // not opened: another file took its place between the look and the open
    bool noAccess = false;  // not opened: a regular file the player may neither read nor write
    mode_t mode = 0644;
    bool locked = false;
};

// Opens what the path names and locks it (LOCK_SH or LOCK_EX). A game that writes by rename
// puts a new file in the place of the one looked at or locked, so the path must still name
// the opened file once the lock is held; if not, the new one is opened and locked in turn.
// Unlocked when the wait is over: the caller decides whether to go on without the lock.
template <typename Open>
OpenedFile openLocked(const QByteArray& name, int operation, Open open)
{
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        OpenedFile file = open();
        if (file.swapped && std::chrono::steady_clock::now() < deadline) {
            continue;
        }
        if (!file.handle || !lockBefore(file.handle.get(), operation, deadline)) {
            return file;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(file.handle.get(), &held) == 0 && ::stat(name.constData(), &named) == 0 && sameFile(held, named)) {
            file.locked = true;
            return file;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return file;
        }
    }
}

OpenedFile refused(HighScoreStore why)
{
    OpenedFile file;
    file.refusal = why;
    return file;
}

// Opens the regular file at `name` for reading and writing if the player may, else for one
// of them (a lock needs only a handle). Taken only if it is a regular file and, when
// `expected` is given, that very file.
OpenedFile openRegular(const QByteArray& name, int flags, const struct stat* expected)
{
    OpenedFile file;
    for (const int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
        int descriptor = -1;
        do {
            descriptor = ::open(name.constData(), access | flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor >= 0) {
            file.handle = FileHandle(descriptor);
            file.writable = access != O_RDONLY;
            break;
        }
        if (errno != EACCES && errno != EPERM && errno != EROFS) {
            break;
        }
    }
    if (!file.handle) {
        const int error = errno;
        file = refused(error == ELOOP ? HighScoreStore::NotAFile : HighScoreStore::LeftAsItWas);
        file.noAccess = expected != nullptr && (error == EACCES || error == EPERM);
        file.mode = expected != nullptr ? expected->st_mode : file.mode;
        return file;
    }
    struct stat opened {};
    if (::fstat(file.handle.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return refused(HighScoreStore::NotAFile);
    }
    file.mode = opened.st_mode;
    if (expected != nullptr && !sameFile(opened, *expected)) {
        OpenedFile swapped = refused(HighScoreStore::NotAFile);
        swapped.swapped = true;
        return swapped;
    }
    const int status = ::fcntl(file.handle.get(), F_GETFL);
    if (status < 0 || ::fcntl(file.handle.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
        return refused(HighScoreStore::LeftAsItWas);
    }
    return file;
}

// The kernel's rule for links in shared folders, kept in every folder: a link is followed
// only when it is the player's own or the folder owner's; and here only to a regular file
// of the player's.
bool mayFollow(const QByteArray& name, const QByteArray& folder, const struct stat& link, struct stat& target)
{
    struct stat folderStatus {};
    return ::stat(folder.constData(), &folderStatus) == 0 &&
           (link.st_uid == ::geteuid() || link.st_uid == folderStatus.st_uid) &&
           ::stat(name.constData(), &target) == 0 && S_ISREG(target.st_mode) && target.st_uid == ::geteuid();
}

// What the path names, opened for a rewrite; only looked at, never opened, when it is
// anything the game may not write.
OpenedFile openForWriting(const QByteArray& name, const QByteArray& folder)
{
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) {
        if (errno != ENOENT) {
            return refused(HighScoreStore::LeftAsItWas);
        }
        // An empty file made here, so there is something to lock. A link planted meanwhile
        // is not followed.
        return openRegular(name, O_CREAT | O_NOFOLLOW, nullptr);
    }
    if (S_ISREG(entry.st_mode)) {
        return openRegular(name, O_NOFOLLOW, &entry);
    }
    struct stat target {};
    if (!S_ISLNK(entry.st_mode) || !mayFollow(name, folder, entry, target)) {
        return refused(HighScoreStore::NotAFile);
    }
    OpenedFile file = openRegular(name, 0, &target);
    file.noAccess = false;  // a link is never replaced
    struct stat again {};
    if (file.handle && (::lstat(name.constData(), &again) != 0 || !sameFile(again, entry))) {
        OpenedFile swapped = refused(HighScoreStore::NotAFile);  // another entry took the link's place
        swapped.swapped = true;
        return swapped;
    }
    file.throughLink = true;
    return file;
}

enum class Replacement { Done, Failed, FolderTakesNoFile };

// A new file holding the line, synced and renamed over the old one. It takes the old one's
// mode, yet the player may always read it, so that the next load reads what was stored.
Replacement replaceFile(const QByteArray& name, const QByteArray& folder, mode_t mode, const std::string& line)
{
    QByteArray made = name + ".XXXXXX";
    const FileHandle handle(::mkostemp(made.data(), O_CLOEXEC));
    if (!handle) {
        return errno == EACCES || errno == EPERM || errno == EROFS ? Replacement::FolderTakesNoFile
                                                                   : Replacement::Failed;
    }
    ::fchmod(handle.get(), (mode & 07777) | S_IRUSR);  // a file system without modes keeps its own
    const ssize_t written = ::pwrite(handle.get(), line.data(), line.size(), 0);
    if (written != static_cast<ssize_t>(line.size()) || ::fsync(handle.get()) != 0 ||
        ::rename(made.constData(), name.constData()) != 0) {
        ::unlink(made.constData());
        return Replacement::Failed;
    }
    // The rename is on the disk only once the folder is.
    if (const FileHandle folderHandle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); folderHandle) {
        ::fsync(folderHandle.get());
    }
    return Replacement::Done;
}

// One write at the start, then the file is cut after the line and synced. A kill between
// the write and the cut leaves the rest of the old line after the new line's own end, so
// the first number is the old one or the new one at every moment; a cut that fails leaves
// the same.
HighScoreStore rewriteInPlace(int handle, const std::string& line)
{
    ssize_t written = -1;
    do {
        written = ::pwrite(handle, line.data(), line.size(), 0);
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        return HighScoreStore::LeftAsItWas;
    }
    if (written != static_cast<ssize_t>(line.size())) {
        return HighScoreStore::MayBeCut;
    }
    [[maybe_unused]] const int cut = ::ftruncate(handle, static_cast<off_t>(line.size()));
    return ::fdatasync(handle) == 0 ? HighScoreStore::Written : HighScoreStore::MayBeCut;
}

}  // namespace

std::int64_t readHighScore(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const OpenedFile file = openLocked(name, LOCK_SH, [&] {
        struct stat before {};
        struct stat after {};
        const bool there = ::stat(name.constData(), &before) == 0;
        OpenedFile opened;
        opened.handle = openRegularFile(path);
        opened.swapped = !opened.handle && there && ::stat(name.constData(), &after) == 0 && !sameFile(before, after);
        return opened;
    });
    // Read even when the wait for the lock is over: another program's lock must not cost
    // the player the high score.
    return file.handle ? firstNumberIn(file.handle.get()).value_or(0) : 0;
}

HighScoreStore storeHighScore(const QString& path, std::int64_t highScore)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const OpenedFile file = openLocked(name, LOCK_EX, [&] { return openForWriting(name, folder); });
    const std::string line = highScoreLine(highScore);
    // A file the player may neither read nor write cannot be locked or read, but a folder
    // that takes a new file still lets it be replaced whole.
    if (!file.handle && file.noAccess) {
        return replaceFile(name, folder, file.mode, line) == Replacement::Done ? HighScoreStore::Written
                                                                               : HighScoreStore::LeftAsItWas;
    }
    if (!file.handle) {
        return file.refusal;
    }
    if (!file.locked) {
        return HighScoreStore::Locked;
    }
    if (const auto held = firstNumberIn(file.handle.get()); held && *held >= highScore) {
        return HighScoreStore::FileHoldsMore;
    }
    if (!file.throughLink) {
        switch (replaceFile(name, folder, file.mode, line)) {
        case Replacement::Done: return HighScoreStore::Written;
        case Replacement::Failed: return HighScoreStore::LeftAsItWas;
        case Replacement::FolderTakesNoFile: break;
        }
    }
    return file.writable ? rewriteInPlace(file.handle.get(), line) : HighScoreStore::LeftAsItWas;
}

std::string_view describe(HighScoreStore store)
{
    switch (store) {
    case HighScoreStore::Written: return "holds the new high score";
    case HighScoreStore::FileHoldsMore: return "already holds as high a score";
    case HighScoreStore::Locked: return "is kept locked by another program";
    case HighScoreStore::NotAFile:
        return "is no file the game may write (a folder, a pipe, a device, a socket or a link it does not follow)";
    case HighScoreStore::LeftAsItWas: return "could not be written and is left as it was";
    case HighScoreStore::MayBeCut:
        return "failed part-way through its rewrite: it may hold the old line, the new one or a cut one";
    }
    return "?";
}

}  // namespace vex
