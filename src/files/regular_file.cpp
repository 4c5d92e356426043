// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "regular_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace vex {

FileHandle::~FileHandle()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    FileHandle gone(std::exchange(descriptor_, std::exchange(other.descriptor_, -1)));
    return *this;
}

FileHandle openRegularFile(const QString& path)
{
    // An O_PATH handle names the file without opening it: a device's driver, a pipe or a
    // terminal never sees it. Whatever the path names at this moment is the file from here on,
    // so nothing swapped in behind the path later is ever opened.
    int located = -1;
    do {
        located = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    } while (located < 0 && errno == EINTR);
    const FileHandle place(located);
    struct stat status {};
    if (!place || ::fstat(place.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    // Opening the handle's own entry in /proc opens that very file, with the permission
    // checks of an open by name; O_NOCTTY and O_NONBLOCK are moot for a regular file.
    const std::string reopen = "/proc/self/fd/" + std::to_string(place.get());
    int descriptor = -1;
    do {
        descriptor = ::open(reopen.c_str(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return FileHandle(descriptor);
}

namespace {

// Reads from the current offset until the end of the file or until `bytes` is full; the
// number of bytes read, or nothing on an error.
std::optional<qsizetype> readUpTo(int handle, QByteArray& bytes)
{
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(handle, bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    return filled;
}

// A reported length of 0 says nothing (the kernel's own files in /proc report it), so such
// a file is read in pieces to its end, and refused past `largest`.
std::optional<QByteArray> readToEnd(int handle, qint64 largest)
{
    constexpr qsizetype kPiece = 64 * 1024;
    QByteArray bytes;
    for (;;) {
        const qsizetype filled = bytes.size();
        QByteArray piece(kPiece, Qt::Uninitialized);
        const std::optional<qsizetype> got = readUpTo(handle, piece);
        if (!got || filled + *got > largest) {
            return std::nullopt;
        }
        bytes.append(piece.constData(), *got);
        if (*got < kPiece) {
            return bytes;
        }
    }
}

}  // namespace

std::optional<QByteArray> readRegularFile(const QString& path, qint64 largest)
{
    if (!QFileInfo(path).isNativePath()) {  // a built-in resource: in memory, nothing changes it
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > largest) {
            return std::nullopt;
        }
        return file.readAll();
    }
    const FileHandle handle = openRegularFile(path);
    struct stat status {};
    if (!handle || ::fstat(handle.get(), &status) != 0 || status.st_size > largest) {
        return std::nullopt;
    }
    const qint64 expected = status.st_size;
    if (expected == 0) {
        return readToEnd(handle.get(), largest);
    }
    // One byte more than the file holds: a file that grows while it is read is refused, as
    // is one that ends early, not cut at some point of its change.
    QByteArray bytes(static_cast<qsizetype>(expected + 1), Qt::Uninitialized);
    const std::optional<qsizetype> got = readUpTo(handle.get(), bytes);
    if (got != expected) {
        return std::nullopt;
    }
    bytes.truncate(*got);
    return bytes;
}

}  // namespace vex
