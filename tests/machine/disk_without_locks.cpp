// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "disk_without_locks.h"

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> refusal{0};  // 0: locks work
}  // namespace

// Defined in the program, it comes before the C library's in every lookup, the sanitizers'
// included; the kernel's lock is reached by its system call.
extern "C" int flock(int handle, int operation) noexcept
{
    if (const int error = refusal.load(); error != 0) {
        errno = error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, handle, operation));
}

namespace vex::test {

DiskWithoutLocks::DiskWithoutLocks(int error) { refusal.store(error); }

DiskWithoutLocks::~DiskWithoutLocks() { refusal.store(0); }

}  // namespace vex::test
