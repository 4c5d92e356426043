// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "held_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vex::test {

// An flock() lock belongs to the open file, so this one also conflicts with another handle in the
// same process.
HeldLock::HeldLock(const QString& path, int operation)
    : handle_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
{
    if (handle_ < 0) {
        throw std::system_error(errno, std::generic_category(), "open " + path.toStdString());
    }
    if (::flock(handle_, operation) != 0) {
        // close() may overwrite errno, and a throwing constructor gets no destructor call to close
        // the handle.
        const int error = errno;
        ::close(handle_);
        throw std::system_error(error, std::generic_category(), "flock " + path.toStdString());
    }
}

HeldLock::~HeldLock() { ::close(handle_); }

}  // namespace vex::test
