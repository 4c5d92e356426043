// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>
#include <QStringList>

namespace vex::test {

// Records, in order, the names of the files opened in one folder, as the kernel reports
// them (inotify), so a test sees every read of a picture file.
class FileOpenRecorder {
public:
    explicit FileOpenRecorder(const QString& folder);
    ~FileOpenRecorder();
    FileOpenRecorder(const FileOpenRecorder&) = delete;
    FileOpenRecorder& operator=(const FileOpenRecorder&) = delete;

    // The files opened since the last call.
    QStringList take();

private:
    int descriptor_;
};

}  // namespace vex::test
