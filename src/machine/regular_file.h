// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace vex {

// Opens `path` for reading when it names a regular file (or one of the program's built-in
// resources). The open never waits: a pipe, terminal or other device is opened without
// blocking and refused for what the opened handle turns out to be, so nothing can be put in
// the file's place between a look at it and its open.
bool openRegularFile(QFile& file, const QString& path);

// The whole content of a regular file of at most `largest` bytes, opened as above. Nothing
// when it cannot be opened so, is larger, or grows while it is read.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 largest);

}  // namespace vex
