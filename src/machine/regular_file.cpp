// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "regular_file.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vex {

bool openRegularFile(QFile& file, const QString& path)
{
    if (!QFileInfo(path).isNativePath()) {  // a built-in resource: in memory, nothing to wait for
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    // Without O_NONBLOCK a pipe with no writer would hold the open forever; without
    // O_NOCTTY a terminal could become the program's own.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return false;
    }
    struct stat status {};
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return false;
    }
    return true;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 largest)
{
    QFile file;
    if (!openRegularFile(file, path)) {
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size > largest) {
        return std::nullopt;
    }
    // One byte more than the file holds: a file that grows while it is read is refused, not
    // cut at some point of its change.
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace vex
