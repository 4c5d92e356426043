#include "game_folder.h"

#include <QBuffer>
#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include <stdlib.h>

#include "file_bytes.h"


namespace vex::reliability {

namespace fs = std::filesystem;

const std::array<GameFile, 14> kGameFiles{{
    {"Print.txt", FileKind::HighScore},
    {"face1.jpg", FileKind::FacePicture},
    {"face2.jpg", FileKind::FacePicture},
    {"face3.jpg", FileKind::FacePicture},
    {"face4.jpg", FileKind::FacePicture},
    {"face5.jpg", FileKind::FacePicture},
    {"face6.jpg", FileKind::FacePicture},
    {"PAY.bmp", FileKind::PayTablePicture},
    {"PAY2.bmp", FileKind::PayTablePicture},
    {"snap.wav", FileKind::Cue},
    {"Ahh.wav", FileKind::Cue},
    {"3KINDS.wav", FileKind::Cue},
    {"4KINDS.wav", FileKind::Cue},
    {"5KINDS.wav", FileKind::Cue},
}};

namespace {

std::size_t indexOf(std::string_view file)
{
    const auto found = std::ranges::find(kGameFiles, file, &GameFile::name);
    if (found == kGameFiles.end()) {
        throw std::invalid_argument("the game reads no file " + std::string(file));
    }
    return static_cast<std::size_t>(found - kGameFiles.begin());
}

void appendLittleEndian(QByteArray& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

QByteArray goodCopy(const GameFile& file, std::size_t index)
{
    // A colour of its own for every picture, none of them like the built-in pictures.
    const QColor colour = QColor::fromHsv(static_cast<int>(index) * 25, 200, 220);
    switch (file.kind) {
    case FileKind::FacePicture: return encodedPicture(solidPicture(125, 125, colour), "JPEG");
    case FileKind::PayTablePicture: return encodedPicture(solidPicture(439, 231, colour), "BMP");
    case FileKind::Cue: return waveFile(kFastCueMilliseconds);
    case FileKind::HighScore: return " 500 \r\n";
    }
    return {};
}

}  // namespace

GameFolder::GameFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vex-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    folder_ = pattern;
    for (std::size_t i = 0; i < kGameFiles.size(); ++i) {
        goodBytes_[i] = goodCopy(kGameFiles[i], i);
        writeFile(path(kGameFiles[i].name), goodBytes_[i]);
    }
    cwd_ = std::make_unique<ScopedWorkingDirectory>(folder_);
}

GameFolder::~GameFolder()
{
    cwd_.reset();
    std::error_code ignored;
    // A file made unreadable or a folder in place of a file must not stop the clean-up.
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                        ignored);
    }
    fs::remove_all(folder_, ignored);
}

const QByteArray& GameFolder::goodBytes(std::string_view file) const { return goodBytes_[indexOf(file)]; }

QByteArray encodedPicture(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format)) {
        throw std::runtime_error(std::string("cannot encode a picture as ") + format);
    }
    return bytes;
}

QImage solidPicture(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QByteArray waveFile(int milliseconds)
{
    constexpr std::uint32_t kRate = 44100;
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    QByteArray bytes("RIFF");
    appendLittleEndian(bytes, 36 + dataBytes, 4);
    bytes.append("WAVEfmt ");
    appendLittleEndian(bytes, 16, 4);
    appendLittleEndian(bytes, 1, 2);  // PCM
    appendLittleEndian(bytes, 1, 2);  // mono
    appendLittleEndian(bytes, kRate, 4);
    appendLittleEndian(bytes, kRate * 2, 4);
    appendLittleEndian(bytes, 2, 2);
    appendLittleEndian(bytes, 16, 2);
    bytes.append("data");
    appendLittleEndian(bytes, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double fade = 1.0 - static_cast<double>(i) / samples;
        const auto sample = static_cast<std::int16_t>(12000.0 * fade * std::sin(i * 0.3));
        appendLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

void writeFile(const fs::path& path, const QByteArray& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

QByteArray readFile(const fs::path& path)
{
    const std::string bytes = fileBytes(path);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace vex::reliability
