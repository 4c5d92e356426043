// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "game_folder.h"

#include <QBuffer>
#include <QColor>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "file_bytes.h"
#include "machine/meters_file.h"
#include "wave_writer.h"

namespace vex::reliability {

// Fills a folder with a well-formed copy of each file in this table and keeps the bytes for tests
// to ask for by name. The constructor walks the table, goodCopy picks the content by kind, and
// goodBytes_ uses the same positions as the table, so one index serves both. The array size must
// follow the number of entries: too large a size would leave nameless entries at the end.
const std::array<GameFile, 16> kGameFiles{{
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
    {kMetersFileName, FileKind::Meters},
    {kSettingsFileName, FileKind::Settings},
}};

namespace {

std::size_t indexOf(std::string_view file)
{
    const auto found = std::ranges::find(kGameFiles, file, &GameFile::name);
    if (found == kGameFiles.end()) {
        // A name outside the table is a mistake in the test, so it throws instead of giving an
        // index past the end.
        throw std::invalid_argument("the game reads no file " + std::string(file));
    }
    return static_cast<std::size_t>(found - kGameFiles.begin());
}

QByteArray goodCopy(const GameFile& file, std::size_t index)
{
    // A colour of its own for every picture, none of them like the built-in pictures.
    const auto colour = [index] { return QColor::fromHsv(static_cast<int>(index) * 25, 200, 220); };
    switch (file.kind) {
    // Pictures stand at positions 1 to 8, giving hues from 25 to 200. A hue must stay below 360,
    // so a picture at position 15 would get 375, an invalid colour.
    case FileKind::FacePicture: return encodedPicture(solidPicture(125, 125, colour()), "JPEG");
    case FileKind::PayTablePicture: return encodedPicture(solidPicture(439, 231, colour()), "BMP");
    case FileKind::Cue: return test::toneFile({}, kFastCueMilliseconds);
    case FileKind::HighScore: return " 500 \r\n";
    case FileKind::Meters:
        return "vexhollow-meters 1\n"
               "first-run 2024-05-17\n"
               "ended runs=2 put-in=3000 plays=120 played=1200 won=640 biggest=250\n";
    case FileKind::Settings: return "[sound]\non=true\n";
    }
    return {};
}

}  // namespace

GameFolder::GameFolder()
{
    for (std::size_t i = 0; i < kGameFiles.size(); ++i) {
        goodBytes_[i] = goodCopy(kGameFiles[i], i);
        test::writeFile(path(kGameFiles[i].name), goodBytes_[i]);
    }
}

const QByteArray& GameFolder::goodBytes(std::string_view file) const { return goodBytes_[indexOf(file)]; }

QByteArray encodedPicture(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving fails when Qt has no writer for the format; throwing here keeps an empty or partial
    // picture from passing as a good copy.
    if (!picture.save(&buffer, format)) {
        throw std::runtime_error(std::string("cannot encode a picture as ") + format);
    }
    return bytes;
}

QImage solidPicture(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage of a given size starts with uninitialised pixels, so without the fill the
    // encoded bytes could differ between runs.
    picture.fill(colour);
    return picture;
}

}  // namespace vex::reliability
