// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "cut_write.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {
std::atomic<int> cut{-1};  // -1: no cut; else a CutAt
std::atomic<bool> halfWritten{false};

bool cutAt(vex::test::CutAt at) { return cut.load() == static_cast<int>(at); }

int refused()
{
    errno = EIO;
    return -1;
}
}  // namespace

// Defined in the program, they come before the C library's in every lookup, the sanitizers'
// included; the kernel is reached by its system calls.
extern "C" ssize_t pwrite(int handle, const void* bytes, size_t count, off_t offset)
{
    if (cutAt(vex::test::CutAt::NewFileWrite)) {
        if (halfWritten.exchange(true) || count < 2) {
            return refused();
        }
        count /= 2;
    }
    return ::syscall(SYS_pwrite64, handle, bytes, count, offset);
}

extern "C" int fsync(int handle)
{
    return cutAt(vex::test::CutAt::NewFileSync) ? refused() : static_cast<int>(::syscall(SYS_fsync, handle));
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    return cutAt(vex::test::CutAt::Rename) ? refused()
                                           : static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

namespace vex::test {

CutWrite::CutWrite(CutAt at)
{
    halfWritten.store(false);
    cut.store(static_cast<int>(at));
}

CutWrite::~CutWrite() { cut.store(-1); }

}  // namespace vex::test
