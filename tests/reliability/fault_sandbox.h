// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <filesystem>
#include <string>

namespace vex::reliability {

// Tests run as root, and root reads and writes through any permission bit. These tools
// make "cannot read", "read-only" and "disk full" real for the code under test.

// Gives this process mounts of its own, so the tmpfs folders below vanish with it; an ordinary
// user gets them in a user namespace where it is still the same user. Must run before any
// thread starts (first thing in main). False where the machine forbids it.
bool enterPrivateMountNamespace();
bool privateMountsAvailable();

// A small tmpfs mounted on a fresh folder: fill it to make the disk full, remount it
// read-only to make the folder read-only under a running game.
class TmpfsFolder {
public:
    // Size in bytes and number of inodes (files and folders, the root included).
    TmpfsFolder(std::size_t bytes, std::size_t inodes);
    ~TmpfsFolder();
    TmpfsFolder(const TmpfsFolder&) = delete;
    TmpfsFolder& operator=(const TmpfsFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void remountReadOnly();
    void remountWritable();
    // Takes every free byte, or every free inode, so the next write or file creation fails.
    void fillBytes();
    void fillInodes();

private:
    std::filesystem::path path_;
    std::string options_;
};

// While alive, the calling thread obeys permission bits as an ordinary user would: it drops
// the capabilities that let root pass them. Reads done by the game on this thread then fail
// on a file with mode 000.
class PermissionBitsEnforced {
public:
    PermissionBitsEnforced();
    ~PermissionBitsEnforced();
    PermissionBitsEnforced(const PermissionBitsEnforced&) = delete;
    PermissionBitsEnforced& operator=(const PermissionBitsEnforced&) = delete;

private:
    unsigned effective_ = 0;
};

}  // namespace vex::reliability
