// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "high_score_file.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <string_view>

#include "credits.h"
#include "file_lock.h"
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

// The longest line the game writes, that of the smallest 64-bit number.
constexpr std::size_t kLongestLine = std::string_view("-9223372036854775808 \r\n").size();

// What marks a new file as the game's: "Print.txt.vexhollow-" and six letters or digits.
constexpr std::string_view kNewFileMark = ".vexhollow-";
constexpr std::size_t kNewFileUniqueLength = 6;

// The file a path names, opened and perhaps locked.
struct OpenedFile {
    FileHandle handle;                                     // empty when the file was not opened
    HighScoreStore refusal = HighScoreStore::LeftAsItWas;  // why, when it was not
    bool writable = false;
    bool throughLink = false;
    bool swapped = false;  // not opened: another file took its place between the look and the open
    mode_t mode = 0644;
    gid_t group = 0;
    LockOutcome lock = LockOutcome::Failed;
};

// Opens what the path names and locks it (LOCK_SH or LOCK_EX). A game that writes by rename
// puts a new file in the place of the one looked at or locked, so the path must still name
// the opened file once the lock is held (or found not to exist on this disk); if not, the
// new one is opened and locked in turn. When the wait is over, the caller decides whether to
// go on without the lock.
template <typename Open>
OpenedFile openLocked(const QByteArray& name, int operation, std::chrono::milliseconds patience, Open open)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        OpenedFile file = open();
        if (file.swapped && std::chrono::steady_clock::now() < deadline) {
            continue;
        }
        if (!file.handle) {
            return file;
        }
        file.lock = lockBefore(file.handle.get(), operation, deadline);
        if (file.lock != LockOutcome::Held && file.lock != LockOutcome::NoLocksOnDisk) {
            return file;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(file.handle.get(), &held) == 0 && ::stat(name.constData(), &named) == 0 && sameFile(held, named)) {
            return file;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            file.lock = LockOutcome::HeldByAnother;  // another game keeps putting new files in its place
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
// `expected` is given, that very file. A regular file the player may neither read nor write
// is refused as such.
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
        if (error == ELOOP) {
            return refused(HighScoreStore::NotAFile);
        }
        return refused(expected != nullptr && (error == EACCES || error == EPERM) ? HighScoreStore::NoAccess
                                                                                  : HighScoreStore::LeftAsItWas);
    }
    struct stat opened {};
    if (::fstat(file.handle.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return refused(HighScoreStore::NotAFile);
    }
    file.mode = opened.st_mode;
    file.group = opened.st_gid;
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
    struct stat again {};
    if (file.handle && (::lstat(name.constData(), &again) != 0 || !sameFile(again, entry))) {
        OpenedFile swapped = refused(HighScoreStore::NotAFile);  // another entry took the link's place
        swapped.swapped = true;
        return swapped;
    }
    file.throughLink = true;
    return file;
}

// Reads the file's first bytes into `text`, as many as it holds; -1 when it cannot be read.
ssize_t readStart(int handle, std::string& text)
{
    ssize_t got = -1;
    do {
        got = ::pread(handle, text.data(), text.size(), 0);
    } while (got < 0 && errno == EINTR);
    return got;
}

// One number on one line no longer than the game's own: " 90 \r\n", "90", "-5\n".
bool isHighScoreLine(std::string_view text)
{
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return false;
    }
    const std::string_view item = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    return item.find_first_of(" ,\r\n") == std::string_view::npos && parseHighScore(item).has_value();
}

// What the game may overwrite through a link: an empty file or one high-score line. Anything
// longer or else is a file of the player's that is no high score.
bool holdsNothingButAHighScore(int handle)
{
    std::string text(kLongestLine + 1, '\0');
    const ssize_t got = readStart(handle, text);
    if (got < 0 || static_cast<std::size_t>(got) > kLongestLine) {
        return false;
    }
    text.resize(static_cast<std::size_t>(got));
    return text.empty() || isHighScoreLine(text);
}

// Writes `bytes` at `offset`, going on after a short write, until all are written or a write
// fails (errno then says why). Returns how many were written.
std::size_t writeAt(int handle, std::string_view bytes, off_t offset)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(handle, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written == 0 ? EIO : errno;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return done;
}

bool writeAll(int handle, std::string_view bytes, off_t offset)
{
    return writeAt(handle, bytes, offset) == bytes.size();
}

template <typename Sync>
bool syncRetrying(Sync sync, int handle)
{
    int result = -1;
    do {
        result = sync(handle);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Errors after which the line may still be written in place: the folder takes no new file,
// refuses the rename over another user's file (a sticky folder), or the disk has no room for
// one, though a rewrite of the old file's own bytes needs none.
bool inPlaceMayDo(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT;
}

// Removes the new files of the player's own that a game killed before their rename left
// beside the file; called only while the lock keeps every other game from making one.
void removeLeftovers(const QByteArray& name, const QByteArray& folder)
{
    DIR* const entries = ::opendir(folder.constData());
    if (entries == nullptr) {
        return;
    }
    const std::string prefix = name.mid(name.lastIndexOf('/') + 1).toStdString() + std::string(kNewFileMark);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view entryName(entry->d_name);
        if (!entryName.starts_with(prefix) || entryName.size() != prefix.size() + kNewFileUniqueLength ||
            !std::all_of(entryName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entryName.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
            continue;
        }
        struct stat status {};
        if (::fstatat(::dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid()) {
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

enum class Replacement { Done, Failed, InPlaceInstead };

// A new file holding the line, synced and renamed over the old one. It takes the old one's
// mode and, where the player may set it, its group; yet the player may always read it, so
// that the next load reads what was stored.
Replacement replaceFile(const QByteArray& name, const QByteArray& folder, const OpenedFile& old,
                        const std::string& line)
{
    QByteArray made = name + QByteArray(kNewFileMark.data(), static_cast<qsizetype>(kNewFileMark.size())) +
                      QByteArray(static_cast<qsizetype>(kNewFileUniqueLength), 'X');
    const FileHandle handle(::mkostemp(made.data(), O_CLOEXEC));
    if (!handle) {
        return inPlaceMayDo(errno) ? Replacement::InPlaceInstead : Replacement::Failed;
    }
    // Neither call changes what is stored: a group the player is not in, or a file system
    // without owners and modes, keeps its own.
    if (old.group != ::getegid()) {
        [[maybe_unused]] const int grouped = ::fchown(handle.get(), static_cast<uid_t>(-1), old.group);
    }
    ::fchmod(handle.get(), (old.mode & 07777) | S_IRUSR);
    if (!writeAll(handle.get(), line, 0) || !syncRetrying(::fsync, handle.get()) ||
        ::rename(made.constData(), name.constData()) != 0) {
        const int error = errno;
        ::unlink(made.constData());
        return inPlaceMayDo(error) ? Replacement::InPlaceInstead : Replacement::Failed;
    }
    // The rename is on the disk only once the folder is.
    if (const FileHandle folderHandle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); folderHandle) {
        ::fsync(folderHandle.get());
    }
    return Replacement::Done;
}

// The line written at the start, then the file cut after it and synced. A kill between the
// write and the cut leaves the rest of the old line after the new line's own end, so the
// first number is the old one or the new one at every moment; a cut that fails leaves the
// same. A write that stops part-way would leave the new line's first digits before the old
// line's last ones, which can read lower than both: the old bytes are put back.
HighScoreStore rewriteInPlace(int handle, const std::string& line)
{
    std::string old(line.size(), '\0');
    const ssize_t oldLength = readStart(handle, old);
    const std::size_t done = writeAt(handle, line, 0);
    if (done == 0) {
        return HighScoreStore::LeftAsItWas;
    }
    if (done < line.size()) {
        if (oldLength < 0) {
            return HighScoreStore::MayBeCut;
        }
        const std::size_t kept = std::min(done, static_cast<std::size_t>(oldLength));
        const bool putBack = writeAll(handle, std::string_view(old).substr(0, kept), 0) &&
                             (kept == done || ::ftruncate(handle, static_cast<off_t>(kept)) == 0);
        return putBack ? HighScoreStore::LeftAsItWas : HighScoreStore::MayBeCut;
    }
    [[maybe_unused]] const int cut = ::ftruncate(handle, static_cast<off_t>(line.size()));
    return syncRetrying(::fdatasync, handle) ? HighScoreStore::Written : HighScoreStore::MayBeCut;
}

// The new line stored by the route the file allows, once the lock (or the disk's lack of
// locks) lets it be compared with what the file holds.
HighScoreStore writeLine(const QByteArray& name, const QByteArray& folder, const OpenedFile& file,
                         const std::string& line)
{
    if (!file.throughLink) {
        switch (replaceFile(name, folder, file, line)) {
        case Replacement::Done: return HighScoreStore::Written;
        case Replacement::Failed: return HighScoreStore::LeftAsItWas;
        case Replacement::InPlaceInstead: break;
        }
    }
    return file.writable ? rewriteInPlace(file.handle.get(), line) : HighScoreStore::LeftAsItWas;
}

}  // namespace

std::int64_t readHighScore(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const OpenedFile file = openLocked(name, LOCK_SH, kLockPatience, [&] {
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

HighScoreStore storeHighScore(const QString& path, std::int64_t highScore, LockWait wait)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const auto patience = wait == LockWait::Patient ? kLockPatience : std::chrono::milliseconds(0);
    const OpenedFile file = openLocked(name, LOCK_EX, patience, [&] { return openForWriting(name, folder); });
    if (!file.handle) {
        return file.refusal;
    }
    switch (file.lock) {
    case LockOutcome::Held: removeLeftovers(name, folder); break;
    case LockOutcome::NoLocksOnDisk: break;
    case LockOutcome::HeldByAnother: return HighScoreStore::Locked;
    case LockOutcome::Failed: return HighScoreStore::LeftAsItWas;
    }
    if (file.throughLink && !holdsNothingButAHighScore(file.handle.get())) {
        return HighScoreStore::NotAHighScore;
    }
    if (const auto held = firstNumberIn(file.handle.get()); held && *held >= highScore) {
        return HighScoreStore::FileHoldsMore;
    }
    const HighScoreStore stored = writeLine(name, folder, file, highScoreLine(highScore));
    return stored == HighScoreStore::Written && file.lock == LockOutcome::NoLocksOnDisk
               ? HighScoreStore::WrittenWithoutLock
               : stored;
}

std::string_view describe(HighScoreStore store)
{
    switch (store) {
    case HighScoreStore::Written: return "holds the new high score";
    case HighScoreStore::WrittenWithoutLock:
        return "holds the new high score, stored without a lock: no locks on this disk, so two games at once may "
               "overwrite each other's";
    case HighScoreStore::FileHoldsMore: return "already holds as high a score";
    case HighScoreStore::Locked: return "is kept locked by another program";
    case HighScoreStore::NotAFile:
        return "is no file the game may write (a folder, a pipe, a device, a socket or a link it does not follow)";
    case HighScoreStore::NotAHighScore:
        return "is a link to a file that holds more than a high score, and is left as it was";
    case HighScoreStore::NoAccess:
        return "can be neither read nor written by the player, and is left as it was: it may hold a higher score";
    case HighScoreStore::LeftAsItWas: return "could not be written and is left as it was";
    case HighScoreStore::MayBeCut:
        return "failed part-way through its rewrite: it may hold the old line, the new one or a cut one";
    }
    return "?";
}

}  // namespace vex
