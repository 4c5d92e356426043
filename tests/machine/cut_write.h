// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

namespace vex::test {

// Where a store's write of a new file stops, as when the game is stopped there.
enum class CutAt {
    NewFileWrite,  // half the new file written, then no more
    NewFileSync,   // all written, not on the disk
    Rename,        // on the disk, never put in the old file's place
};

// While alive, every store's write stops at that point, as a kill would stop it: the test
// program defines pwrite(), fsync() and rename() itself, so the game's own calls meet the cut;
// every other time they are the kernel's.
class CutWrite {
public:
    explicit CutWrite(CutAt at);
    ~CutWrite();
    CutWrite(const CutWrite&) = delete;
    CutWrite& operator=(const CutWrite&) = delete;
};

}  // namespace vex::test
