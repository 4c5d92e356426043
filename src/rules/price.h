// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>

namespace vex {

// Credits a play costs; the pay schedule's prizes and a session's return are set against it.
inline constexpr std::int64_t kPriceOfPlay = 10;

}  // namespace vex
