// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "file_bytes.h"

#include <QFile>

#include <stdexcept>

namespace vex::test {

// QFile buffers writes, so write() can report every byte taken while the disk still refuses them;
// flush() brings that failure out here, where it can be thrown.
void writeFile(const std::filesystem::path& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    writeFile(std::filesystem::path(path.toStdU16String()), bytes);
}

QByteArray readFile(const std::filesystem::path& path)
{
    // An unreadable file and an empty one look the same to the caller.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace vex::test
