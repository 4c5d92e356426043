// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace vex::fuzz {

// The game reads files by name: this gives the bytes a name, an in-memory file that is
// rewritten for every input, so fuzzing wears out no disk.
QString fileHolding(const std::uint8_t* data, std::size_t size);

}  // namespace vex::fuzz
