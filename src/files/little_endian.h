// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>

#include <cstdint>

namespace vex {

// The unsigned number held in the `width` bytes (1 to 4) from `at`, least significant first, as
// wave and BMP headers store their fields. The caller makes sure the bytes are there.
inline std::uint32_t littleEndianAt(const QByteArray& bytes, qsizetype at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

}  // namespace vex
