// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vex {

inline constexpr std::string_view kHighScoreFile = "Print.txt";

// The file's first number: blanks and line ends before it are skipped, and it ends at a
// blank, comma, line end or the end of the text. Nothing if that item is not a whole number
// in 64 bits of at most 21 characters.
std::optional<std::int64_t> parseHighScore(std::string_view text);

// The one line the machine writes: " 90 \r\n", "-5 \r\n".
std::string highScoreLine(std::int64_t highScore);

// 0 when the file is missing, unreadable or does not start with a whole number.
std::int64_t readHighScore(const QString& path);

// Replaces the file whole through a new file renamed over it, so a failed or interrupted
// write leaves the old high score in place. In a folder the player may not add a file to,
// a regular file the player may write is rewritten in place instead: an interrupted rewrite
// can then leave it empty or cut short. False when the write failed.
bool writeHighScore(const QString& path, std::int64_t highScore);

}  // namespace vex
