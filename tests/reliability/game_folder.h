// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>
#include <QImage>

#include <array>
#include <filesystem>
#include <string_view>

#include "working_folder.h"

namespace vex::reliability {

// Every file the game reads from its folder, and what kind of file it is. The session names the
// meters and the sound setting in its working folder too, so they meet every form a file there can take.
enum class FileKind { FacePicture, PayTablePicture, Cue, HighScore, Meters, Settings };

struct GameFile {
    std::string_view name;
    FileKind kind;
};

extern const std::array<GameFile, 16> kGameFiles;

// The sound setting's file, in the working folder rather than the desktop's settings.
inline constexpr std::string_view kSettingsFileName = "vexhollow.conf";

// The length of every cue file the folder starts with: plays stay quick, and a cue that
// falls back to its built-in copy (a tenth of a second and more) shows in a play's length.
inline constexpr int kFastCueMilliseconds = 5;

// A fresh working folder holding a good copy of every file the game reads: pictures that
// differ from the built-in ones (so a kept picture can be told from a loaded one), fast cues,
// "Print.txt" with 500, the meters of two runs that ended and the sound setting on.
class GameFolder {
public:
    GameFolder();

    std::filesystem::path path(std::string_view file) const { return folder_.path(file); }
    // The good copy the folder was made with.
    const QByteArray& goodBytes(std::string_view file) const;

private:
    test::WorkingFolder folder_;
    std::array<QByteArray, kGameFiles.size()> goodBytes_;
};

// Pictures made here.
QByteArray encodedPicture(const QImage& picture, const char* format);
QImage solidPicture(int width, int height, QColor colour);

}  // namespace vex::reliability
