// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "regular_file.h"

namespace vex {

// What became of what the game offered to a file it keeps.
enum class StoreOutcome {
    Written,             // the file holds it now
    WrittenWithoutLock,  // the file holds it now; the disk has no locks to keep another game out
    AlreadyHeld,         // the file holds it already, or more: left as it is
    Locked,              // another program keeps the file locked: left as it is
    NotAFile,            // a folder, pipe, device, socket, or a link the game does not follow
    NotOurs,             // a file the game did not write, or one of a later version: left as it is
    NoAccess,            // a file the player may neither read nor write: left as it is
    LeftAsItWas,         // the write failed before it changed the file
    MayBeCut,            // a rewrite in place failed part-way: the old content, the new one or a cut one
};

// True when nothing is left to store.
constexpr bool isKept(StoreOutcome outcome)
{
    return outcome == StoreOutcome::Written || outcome == StoreOutcome::WrittenWithoutLock ||
           outcome == StoreOutcome::AlreadyHeld;
}

// How long a store may wait for another program's lock.
enum class LockWait {
    Patient,  // long enough for another game's rewrite
    NoWait,   // one try: the lock was already held past one wait this run
};

// An opened file, as a rule reads it.
class HeldFile {
public:
    explicit HeldFile(int handle) : handle_(handle) {}

    // Up to `size` bytes from `offset`, fewer at the end; nothing when the file cannot be read.
    std::optional<std::string> readAt(std::uint64_t offset, std::size_t size) const;
    // The whole file when it holds at most `largest` bytes; nothing when it holds more or cannot
    // be read.
    std::optional<std::string> readAll(std::size_t largest) const;

private:
    int handle_;
};

// What a rule makes of a file's content and what the game brings.
struct Merge {
    std::optional<std::string> content;                  // the file's whole new content, when it changes
    StoreOutcome otherwise = StoreOutcome::AlreadyHeld;  // else: AlreadyHeld, or NotOurs to leave it alone
};

// One kind of file the game keeps: what such a file looks like, and how what it holds merges
// with what the game brings. The store does the rest, the same for every kind.
class KeptFileRule {
public:
    virtual ~KeptFileRule() = default;
    // Whether the regular file a link leads to may be written through it: empty, or a file of
    // this kind. Anything else behind a link is a file of the player's.
    virtual bool isOurs(const HeldFile& file) const = 0;
    // Read under the lock, so what another game stored meanwhile is merged, never lost.
    virtual Merge merge(const HeldFile& file) const = 0;
    // Whether, where no new file can take the old one's place, the content may be written over
    // the old one: only where a kill at any moment leaves a file that still reads as one of the
    // two.
    virtual bool mayRewriteInPlace() const = 0;
    // Whether a store waits until its rename is on the disk (a sync of the folder). Where it
    // need not, the new content is still on the disk before it takes the old one's place: a
    // killed game loses nothing, and a crash of the machine brings back the old file whole at
    // worst, never an empty one.
    virtual bool syncsItsRename() const = 0;
};

// Stores what `rule` merges into the file at `path`, holding the file locked against other games
// from its read to its write; on a disk that cannot lock, it is read and merged all the same.
// A regular file in a folder that takes a new file is replaced through a new file renamed over
// it, in the old one's group where the player may set it. Where the rule allows it, and the
// folder takes no new file, the disk has no room for one or the rename is refused (a sticky
// folder), or through a link, the content is written in place at the start, the file cut after
// it and synced. A link is followed only when it is the player's or the folder owner's own and
// leads to a regular file of the player's that the rule calls ours; nothing else in the file's
// place is ever written to or replaced. New files the game left behind beside it, killed before
// their rename, are removed once the lock is held.
StoreOutcome storeKept(const QString& path, const KeptFileRule& rule, LockWait wait = LockWait::Patient);

// Says what happened, for a message that follows the file's name.
std::string_view describe(StoreOutcome outcome);

// The regular file at `path`, opened to read and held with a shared lock for as long as the
// handle lives: waits a moment for a game that is rewriting it, then opens it anyway, as
// another program's lock must not cost the player what the file holds. Empty when no regular
// file is there (see openRegularFile: nothing else is ever opened).
FileHandle openKeptForReading(const QString& path);

}  // namespace vex
