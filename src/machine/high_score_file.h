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
    Written,             // the file holds it now
    WrittenWithoutLock,  // the file holds it now; the disk has no locks to keep another game out
    FileHoldsMore,       // the file holds as much or more (another game's): left as it is
    Locked,              // another program keeps the file locked: left as it is
    NotAFile,            // a folder, pipe, device, socket, or a link the game does not follow
    NotAHighScore,       // a link to a file that holds more than a high-score line: left as it is
    NoAccess,            // a file the player may neither read nor write: left as it is
    LeftAsItWas,         // the write failed before it changed the file
    MayBeCut,            // a rewrite in place failed part-way: the old line, the new one or a cut one
};

// True when the file holds the score offered, or a higher one: nothing is left to store.
constexpr bool isKept(HighScoreStore store)
{
    return store == HighScoreStore::Written || store == HighScoreStore::WrittenWithoutLock ||
           store == HighScoreStore::FileHoldsMore;
}

// How long a store may wait for another program's lock.
enum class LockWait {
    Patient,  // long enough for another game's rewrite
    NoWait,   // one try: the lock was already held past one wait this run
};

// Stores `highScore` unless the file already holds as much, holding the file locked against
// other games from its read to its write; on a disk that cannot lock, the number is read and
// compared all the same. A regular file in a folder that takes a new file is replaced through
// a new file renamed over it, in the old one's group where the player may set it. Where the
// folder takes no new file, the disk has no room for one or the rename is refused (a sticky
// folder), and through a link, the line is written in place at the start, the file is cut
// after it and synced: a kill at any moment leaves the old line or the new one as the first
// number. A link is followed only when it is the player's or the folder owner's own, leads to
// a regular file of the player's, and that file is empty or holds one high-score line; nothing
// else in the file's place is ever written to or replaced. New files the game left behind
// beside it, killed before their rename, are removed once the lock is held.
HighScoreStore storeHighScore(const QString& path, std::int64_t highScore, LockWait wait = LockWait::Patient);

// Says what happened, for a message that follows the file's name.
std::string_view describe(HighScoreStore store);

}  // namespace vex
