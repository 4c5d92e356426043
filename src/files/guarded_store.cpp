// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "guarded_store.h"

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
#include <chrono>
#include <climits>

#include "file_lock.h"

namespace vex {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// How long a game waits for another to finish with the file before it goes on without it:
// far longer than any rewrite takes, short enough that a program holding the lock for good
// never freezes the game.
constexpr auto kLockPatience = std::chrono::milliseconds(1500);

// What marks a new file as the game's: "Print.txt.vexhollow-" and six letters or digits.
constexpr std::string_view kNewFileMark = ".vexhollow-";
constexpr std::size_t kNewFileUniqueLength = 6;

// The file a path names, opened and perhaps locked.
struct OpenedFile {
    FileHandle handle;                                 // empty when the file was not opened
    StoreOutcome refusal = StoreOutcome::LeftAsItWas;  // why, when it was not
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

OpenedFile refused(StoreOutcome why)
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
            return refused(StoreOutcome::NotAFile);
        }
        return refused(expected != nullptr && (error == EACCES || error == EPERM) ? StoreOutcome::NoAccess
                                                                                  : StoreOutcome::LeftAsItWas);
    }
    struct stat opened {};
    if (::fstat(file.handle.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return refused(StoreOutcome::NotAFile);
    }
    file.mode = opened.st_mode;
    file.group = opened.st_gid;
    if (expected != nullptr && !sameFile(opened, *expected)) {
        OpenedFile swapped = refused(StoreOutcome::NotAFile);
        swapped.swapped = true;
        return swapped;
    }
    const int status = ::fcntl(file.handle.get(), F_GETFL);
    if (status < 0 || ::fcntl(file.handle.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
        return refused(StoreOutcome::LeftAsItWas);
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
            return refused(StoreOutcome::LeftAsItWas);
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
        return refused(StoreOutcome::NotAFile);
    }
    OpenedFile file = openRegular(name, 0, &target);
    struct stat again {};
    if (file.handle && (::lstat(name.constData(), &again) != 0 || !sameFile(again, entry))) {
        OpenedFile swapped = refused(StoreOutcome::NotAFile);  // another entry took the link's place
        swapped.swapped = true;
        return swapped;
    }
    file.throughLink = true;
    return file;
}

// Reads from `offset` into `text`, as many bytes as it holds; -1 when it cannot be read.
ssize_t readInto(int handle, std::string& text, off_t offset)
{
    ssize_t got = -1;
    do {
        got = ::pread(handle, text.data(), text.size(), offset);
    } while (got < 0 && errno == EINTR);
    return got;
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

// Errors after which the content may still be written in place: the folder takes no new file,
// refuses the rename over another user's file (a sticky folder), or the disk has no room for
// one, though a rewrite of the old file's own bytes needs none.
bool inPlaceMayDo(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT;
}

QByteArray folderOf(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
}

// Removes the new files of the player's own that a game killed before their rename left
// beside the file; called only while the lock keeps every other game from making one.
void removeLeftovers(const QByteArray& name)
{
    DIR* const entries = ::opendir(folderOf(name).constData());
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

// Where the opened file itself lives: the path a link leads to, which a new file replaces so
// that the link stays a link.
std::optional<QByteArray> pathOfOpened(int handle)
{
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(self.c_str(), target.data(), static_cast<std::size_t>(target.size()));
    if (length <= 0 || length >= target.size() || target[0] != '/') {
        return std::nullopt;
    }
    target.truncate(length);
    return target;
}

enum class Replacement { Done, Failed, InPlaceInstead };

// A new file holding the content, synced and renamed over the old one at `name`, and the rename
// synced when `syncRename` says so. It takes the old one's mode and, where the player may set it,
// its group; yet the player may always read it, so that the next load reads what was stored.
Replacement replaceFile(const QByteArray& name, const OpenedFile& old, const std::string& content, bool syncRename)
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
    if (!writeAll(handle.get(), content, 0) || !syncRetrying(::fsync, handle.get()) ||
        ::rename(made.constData(), name.constData()) != 0) {
        const int error = errno;
        ::unlink(made.constData());
        return inPlaceMayDo(error) ? Replacement::InPlaceInstead : Replacement::Failed;
    }
    // The rename is on the disk only once the folder is.
    if (!syncRename) {
        return Replacement::Done;
    }
    if (const FileHandle folderHandle(::open(folderOf(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        folderHandle) {
        ::fsync(folderHandle.get());
    }
    return Replacement::Done;
}

// The content written at the start, then the file cut after it and synced. A write that stops
// part-way would leave the new content's start before the old one's end, which can read as
// neither: the old bytes are put back.
StoreOutcome rewriteInPlace(int handle, const std::string& content)
{
    std::string old(content.size(), '\0');
    const ssize_t oldLength = readInto(handle, old, 0);
    const std::size_t done = writeAt(handle, content, 0);
    if (done == 0) {
        return StoreOutcome::LeftAsItWas;
    }
    if (done < content.size()) {
        if (oldLength < 0) {
            return StoreOutcome::MayBeCut;
        }
        const std::size_t kept = std::min(done, static_cast<std::size_t>(oldLength));
        const bool putBack = writeAll(handle, std::string_view(old).substr(0, kept), 0) &&
                             (kept == done || ::ftruncate(handle, static_cast<off_t>(kept)) == 0);
        return putBack ? StoreOutcome::LeftAsItWas : StoreOutcome::MayBeCut;
    }
    [[maybe_unused]] const int cut = ::ftruncate(handle, static_cast<off_t>(content.size()));
    return syncRetrying(::fdatasync, handle) ? StoreOutcome::Written : StoreOutcome::MayBeCut;
}

// The new content stored by the route the file and the rule allow: a new file in the place of
// the old one (of the file a link leads to, when the rule allows no rewrite in place), or the
// old one rewritten.
StoreOutcome writeContent(const QByteArray& name, const OpenedFile& file, const KeptFileRule& rule,
                          const std::string& content)
{
    const bool inPlace = rule.mayRewriteInPlace();
    if (!file.throughLink || !inPlace) {
        const std::optional<QByteArray> target = file.throughLink ? pathOfOpened(file.handle.get()) : name;
        if (!target) {
            return StoreOutcome::LeftAsItWas;
        }
        if (file.throughLink) {
            removeLeftovers(*target);
        }
        switch (replaceFile(*target, file, content, rule.syncsItsRename())) {
        case Replacement::Done: return StoreOutcome::Written;
        case Replacement::Failed: return StoreOutcome::LeftAsItWas;
        case Replacement::InPlaceInstead: break;
        }
    }
    return inPlace && file.writable ? rewriteInPlace(file.handle.get(), content) : StoreOutcome::LeftAsItWas;
}

}  // namespace

std::optional<std::string> HeldFile::readAt(std::uint64_t offset, std::size_t size) const
{
    std::string text(size, '\0');
    const ssize_t got = readInto(handle_, text, static_cast<off_t>(offset));
    if (got < 0) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::optional<std::string> HeldFile::readAll(std::size_t largest) const
{
    std::optional<std::string> text = readAt(0, largest + 1);
    if (text && text->size() > largest) {
        return std::nullopt;
    }
    return text;
}

FileHandle openKeptForReading(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    OpenedFile file = openLocked(name, LOCK_SH, kLockPatience, [&] {
        struct stat before {};
        struct stat after {};
        const bool there = ::stat(name.constData(), &before) == 0;
        OpenedFile opened;
        opened.handle = openRegularFile(path);
        opened.swapped = !opened.handle && there && ::stat(name.constData(), &after) == 0 && !sameFile(before, after);
        return opened;
    });
    return std::move(file.handle);
}

StoreOutcome storeKept(const QString& path, const KeptFileRule& rule, LockWait wait)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const auto patience = wait == LockWait::Patient ? kLockPatience : std::chrono::milliseconds(0);
    const OpenedFile file = openLocked(name, LOCK_EX, patience, [&] { return openForWriting(name, folder); });
    if (!file.handle) {
        return file.refusal;
    }
    switch (file.lock) {
    case LockOutcome::Held: removeLeftovers(name); break;
    case LockOutcome::NoLocksOnDisk: break;
    case LockOutcome::HeldByAnother: return StoreOutcome::Locked;
    case LockOutcome::Failed: return StoreOutcome::LeftAsItWas;
    }
    const HeldFile held(file.handle.get());
    if (file.throughLink && !rule.isOurs(held)) {
        return StoreOutcome::NotOurs;
    }
    const Merge merge = rule.merge(held);
    if (!merge.content) {
        return merge.otherwise;
    }
    const StoreOutcome stored = writeContent(name, file, rule, *merge.content);
    return stored == StoreOutcome::Written && file.lock == LockOutcome::NoLocksOnDisk ? StoreOutcome::WrittenWithoutLock
                                                                                      : stored;
}

std::string_view describe(StoreOutcome outcome)
{
    switch (outcome) {
    case StoreOutcome::Written: return "holds what was stored";
    case StoreOutcome::WrittenWithoutLock:
        return "was written without a lock: no locks on this disk, so two games at once may overwrite each other's";
    case StoreOutcome::AlreadyHeld: return "already holds as much";
    case StoreOutcome::Locked: return "is kept locked by another program";
    case StoreOutcome::NotAFile:
        return "is no file the game may write (a folder, a pipe, a device, a socket or a link it does not follow)";
    case StoreOutcome::NotOurs:
        return "holds more than the game writes there (a file of the player's, another program's or a later "
               "version's), and is left as it was";
    case StoreOutcome::NoAccess:
        return "can be neither read nor written by the player, and is left as it was: it may hold more";
    case StoreOutcome::LeftAsItWas: return "could not be written and is left as it was";
    case StoreOutcome::MayBeCut:
        return "failed part-way through its rewrite: it may hold the old content, the new one or a cut one";
    }
    return "?";
}

}  // namespace vex
