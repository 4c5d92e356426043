// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstddef>

namespace vex {

// True when row i of the table holds, in `key`, the value numbered i: such a table is looked up
// by indexing it with the value, so a row out of its place must not build.
template <typename Row, std::size_t RowCount, typename Key>
constexpr bool rowsInKeyOrder(const std::array<Row, RowCount>& table, Key Row::*key)
{
    for (std::size_t index = 0; index < RowCount; ++index) {
        if (table[index].*key != static_cast<Key>(index)) {
            return false;
        }
    }
    return true;
}

}  // namespace vex
