// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Any bytes in a face or pay-table picture file: the game's loader gives nothing or a whole
// picture of a size it allows, and never crashes, hangs or runs out of memory.
#include <cstddef>
#include <cstdint>

#include "fuzz_file.h"
#include "ui/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto picture = vex::readPictureFile(vex::fuzz::fileHolding(data, size));
    if (picture &&
        (picture->isNull() || picture->width() > vex::kMaxPictureSide || picture->height() > vex::kMaxPictureSide)) {
        __builtin_trap();
    }
    return 0;
}
