// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vex {

// An open file descriptor, closed when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

// Opens `path` for reading when it names a regular file, through a link or not. Anything else
// (a pipe, a socket, a folder, a device) is refused on sight and never opened, as opening a
// device can act on it, even when it takes the file's place while the file is opened. The
// handle reads blocking. Needs /proc: without it nothing is opened.
FileHandle openRegularFile(const QString& path);

// The whole content of a regular file (or of one of the program's built-in resources) of at
// most `largest` bytes. Nothing when it is no regular file, is larger, or changes its length
// while it is read. A file that reports a length of 0, as the kernel's own files in /proc do,
// is read to its end.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 largest);

}  // namespace vex
