// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

namespace vex::test {

// Another program's flock() lock (LOCK_SH or LOCK_EX) on a file, through an open file of its
// own, held until it goes. Throws std::system_error if the file cannot be opened or locked.
class HeldLock {
public:
    HeldLock(const QString& path, int operation);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int handle_;
};

}  // namespace vex::test
