// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "game_folder.h"

namespace vex::reliability {

// What a player, a broken disk or another program can leave in place of a good file.
enum class Hostility {
    Missing,
    ZeroBytes,
    Directory,
    NoReadPermission,  // mode 000; needs PermissionBitsEnforced while the game reads
    SymlinkToItself,
    Truncated,  // the first half of the good file
    RandomBytes,
    OtherFormat,         // a PNG named .jpg, a JPEG named .bmp, text named .wav, a PNG named .txt
    OnePixel,            // pictures: a good picture of 1 x 1
    HugePicture,         // pictures: a good picture of 4000 x 4000
    SparseTwoGigabytes,  // the good file's start, then a hole up to 2 GiB
    HeaderClaimsMore,    // pictures and cues: the header announces far more data than follows
    ChangesDuringPlay,   // rewritten in place over and over while the game reads it
    // Files that are no files: opening or reading them can wait forever, or never end.
    PipeWithoutWriter,       // a named pipe nobody writes to: opening it to read waits
    PipeWithIdleWriter,      // held open by a writer that writes nothing: reading it waits
    PipeWithEndlessWriter,   // kept full by a writer that never stops
    SymlinkToEndlessDevice,  // to /dev/zero
    SymlinkToPrivateDevice,  // to a node of the zero device in the test's own folder (needs root to make)
    SymlinkToTerminal,       // to a pseudo-terminal nobody types into: reading it waits
    Socket,                  // a Unix socket bound to the name
    // Links to things in another folder: a kept file (high score, meters, settings) is written
    // through none of them but the player's link to a file of the game's.
    SymlinkToPipe,
    SymlinkToSocket,
    SymlinkToFolder,
    SymlinkToPlayersText,         // the player's own text file, no kept file: read, never written
    SymlinkToOwnFile,             // the good file, the player's, kept in another folder: followed
    SymlinkToOthersFile,          // a regular file of another user's (needs root to make)
    OthersSymlinkInStickyFolder,  // the folder sticky and open to all, the link another user's
};

// Made only by root: the forms that give a file or a link to another user, and device nodes. An
// ordinary user cannot make them, not even as root of a user namespace of its own: without
// subordinate ids such a namespace maps the user's own id alone, so every file made there is
// still the user's, and no namespace but the first may make a device node.
bool needsRoot(Hostility hostility);

std::string_view nameOf(Hostility hostility);
bool appliesTo(Hostility hostility, FileKind kind);

// The far end of a pipe or terminal put in place of a file, held open while it lives; for
// an endless writer a thread keeps the pipe full until then.
class OtherEnd {
public:
    OtherEnd(int handle, bool endless);
    ~OtherEnd();
    OtherEnd(const OtherEnd&) = delete;
    OtherEnd& operator=(const OtherEnd&) = delete;

private:
    void writeUntilStopped();

    int handle_;
    int stop_;
    std::thread writer_;
};

// Replaces the good file at `path` by its hostile form and gives what must stay open for it
// to stay so (nothing for most forms). ChangesDuringPlay leaves the file good and needs a
// FileRewriter.
[[nodiscard]] std::unique_ptr<OtherEnd> makeHostile(const std::filesystem::path& path, Hostility hostility,
                                                    FileKind kind, const QByteArray& goodBytes);

// Keeps rewriting a file in place (emptied, then written in pieces), now good, now cut,
// now garbage, until destroyed, so readers meet it at every stage of a change.
class FileRewriter {
public:
    FileRewriter(std::filesystem::path path, QByteArray goodBytes);
    ~FileRewriter();
    FileRewriter(const FileRewriter&) = delete;
    FileRewriter& operator=(const FileRewriter&) = delete;

    int rewrites() const { return rewrites_; }

private:
    void run();

    std::filesystem::path path_;
    std::vector<QByteArray> versions_;
    std::atomic<bool> stop_{false};
    std::atomic<int> rewrites_{0};
    std::thread thread_;
};

}  // namespace vex::reliability
