// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "file_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace vex {

namespace {
// Polls with non-blocking flock() calls, which has no timeout of its own, and sorts each refusal
// into try again, go on unlocked or give up.
constexpr auto kLockRetry = std::chrono::milliseconds(10);

bool diskCannotLock(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EBADF; }
}  // namespace

LockOutcome lockBefore(int handle, int operation, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (::flock(handle, operation | LOCK_NB) == 0) {
            return LockOutcome::Held;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (diskCannotLock(error)) {
            return LockOutcome::NoLocksOnDisk;
        }
        if (error != EWOULDBLOCK) {
            return LockOutcome::Failed;
        }
        // Checked after the attempt, so a deadline already past still gets one try.
        if (std::chrono::steady_clock::now() >= deadline) {
            return LockOutcome::HeldByAnother;
        }
        // Not shortened to the time left: the last try may come 10 ms or so late.
        std::this_thread::sleep_for(kLockRetry);
    }
}

}  // namespace vex
