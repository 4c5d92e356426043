// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <chrono>

namespace vex {

enum class LockOutcome {
    Held,           // the handle holds the lock
    NoLocksOnDisk,  // the file system cannot lock at all: go on without it
    HeldByAnother,  // another holder kept it past the wait
    Failed,         // any other error
};

// Takes a flock() lock (LOCK_SH or LOCK_EX) on an open file, trying again until `deadline`
// while another holder keeps it. NFS without its lock service answers ENOLCK, other file
// systems EOPNOTSUPP or ENOSYS, and NFSv4 refuses an exclusive lock on a handle open for
// reading alone with EBADF: none of these is a holder to wait for.
LockOutcome lockBefore(int handle, int operation, std::chrono::steady_clock::time_point deadline);

}  // namespace vex
