// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

namespace vex::test {

// While alive, every flock() in this process fails with `error`, as on a file system that
// cannot lock: ENOLCK (NFS without its lock service), EOPNOTSUPP, ENOSYS, EBADF (NFSv4 for an
// exclusive lock on a handle open for reading). The test program defines flock() itself, so
// the game's own call meets the refusal; every other time it is the kernel's.
class DiskWithoutLocks {
public:
    explicit DiskWithoutLocks(int error);
    ~DiskWithoutLocks();
    DiskWithoutLocks(const DiskWithoutLocks&) = delete;
    DiskWithoutLocks& operator=(const DiskWithoutLocks&) = delete;
};

}  // namespace vex::test
