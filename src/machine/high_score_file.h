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

// 0 when the file is missing, unreadable or does not start with a whole number. Waits a
// moment for a game that is rewriting the file (a shared lock), then reads it anyway.
std::int64_t readHighScore(const QString& path);

// What became of a new high score offered to the file.
enum class HighScoreStore {
    Written,        // the file holds it now
    FileHoldsMore,  // the file holds as much or more (another game's): left as it is
    Locked,         // another program keeps the file locked: left as it is
    NotAFile,       // a folder, pipe, device, socket, or a link the game does not follow
    LeftAsItWas,    // the write failed before it changed the file
    MayBeCut,       // a rewrite in place failed part-way: the old line, the new one or a cut one
};

// Stores `highScore` unless the file already holds as much, holding the file locked against
// other games from its read to its write. A regular file in a folder that takes a new file
// is replaced through a new file renamed over it. Where the folder takes none, and through a
// link, the line is written in place at the start, the file is cut after it and synced: a
// kill at any moment leaves the old line or the new one as the first number. A link is
// followed only when it is the player's or the folder owner's own and leads to a regular
// file of the player's; nothing else in the file's place is ever written to or replaced.
HighScoreStore storeHighScore(const QString& path, std::int64_t highScore);

// Says what happened, for a message that follows the file's name.
std::string_view describe(HighScoreStore store);

}  // namespace vex
