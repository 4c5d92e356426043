// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/guarded_store.h"

namespace vex {

inline constexpr std::string_view kHighScoreFile = "Print.txt";

// The file's first number: blanks and line ends before it are skipped, and it ends at a
// blank, comma, line end or the end of the text. Nothing if that item is not a whole number
// in 64 bits of at most 21 characters.
std::optional<std::int64_t> parseHighScore(std::string_view text);

// The one line the machine writes: " 90 \r\n", "-5 \r\n".
std::string highScoreLine(std::int64_t highScore);

// 0 when the file is missing, unreadable or does not start with a whole number. Waits a
// moment for a game that is rewriting the file (a shared lock), then reads it anyway.
std::int64_t readHighScore(const QString& path);

// Stores `highScore` through the guarded store unless the file already holds as much. The line
// may be rewritten in place, as the first number is the old one or the new one at every moment
// of that rewrite; through a link it is written only to a file that is empty or holds one
// high-score line.
StoreOutcome storeHighScore(const QString& path, std::int64_t highScore, LockWait wait = LockWait::Patient);

}  // namespace vex
