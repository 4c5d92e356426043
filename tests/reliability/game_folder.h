#pragma once

#include <QByteArray>
#include <QImage>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "working_directory.h"

namespace vex::reliability {

// Every file the game reads from its folder, and what kind of file it is.
enum class FileKind { FacePicture, PayTablePicture, Cue, HighScore };

struct GameFile {
    std::string_view name;
    FileKind kind;
};

extern const std::array<GameFile, 14> kGameFiles;

// The length of every cue file the folder starts with: plays stay quick, and a cue that
// falls back to its built-in copy (a tenth of a second and more) shows in a play's length.
inline constexpr int kFastCueMilliseconds = 5;

// A fresh folder, the working directory while it lives, holding a good copy of every file
// the game reads: pictures that differ from the built-in ones (so a kept picture can be told
// from a loaded one), fast cues and "Print.txt" with 500.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::filesystem::path path(std::string_view file) const { return folder_ / file; }
    // The good copy the folder was made with.
    const QByteArray& goodBytes(std::string_view file) const;

private:
    std::filesystem::path folder_;
    std::array<QByteArray, kGameFiles.size()> goodBytes_;
    std::unique_ptr<ScopedWorkingDirectory> cwd_;
};

// Picture and sound files made here.
QByteArray encodedPicture(const QImage& picture, const char* format);
QImage solidPicture(int width, int height, QColor colour);
// 16-bit mono PCM at 44.1 kHz: a short click.
QByteArray waveFile(int milliseconds);

void writeFile(const std::filesystem::path& path, const QByteArray& bytes);
QByteArray readFile(const std::filesystem::path& path);

}  // namespace vex::reliability
