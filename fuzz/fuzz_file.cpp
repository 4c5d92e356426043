// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "fuzz_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vex::fuzz {

// Each call rewrites the same in-memory file, so a path returned earlier then reads the newer
// input.
QString fileHolding(const std::uint8_t* data, std::size_t size)
{
    static const int fd = memfd_create("fuzz-input", 0);
    // Emptied first, or a 4-byte input after a 10-byte one would keep 6 stale bytes.
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    return QString::fromStdString("/proc/self/fd/" + std::to_string(fd));
}

}  // namespace vex::fuzz
