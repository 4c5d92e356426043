// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "play_folder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "file_bytes.h"
#include "ui/picture_file.h"

namespace {
// Fills a folder with the files a play needs and lets a test rewrite, remove, read or redate them.
// File names go through path(), and pictures are generated in one flat colour by pictureBytes(),
// so that a test can recognise a file on screen with sameColour() or meanColour(). badCopies()
// adds a shared table of double-size copies that must not be shown, each given as a function that
// writes it into a folder the caller has prepared.
struct FaceFile {
    const char* name;
    QColor colour;
};

// By face, 0..5: face 0 is pictured by "face6.jpg", every other face by the file of its number.
const FaceFile kFaceFiles[] = {
    {"face6.jpg", {0, 160, 0}},   {"face1.jpg", {240, 240, 0}}, {"face2.jpg", {0, 200, 220}},
    {"face3.jpg", {160, 0, 200}}, {"face4.jpg", {250, 130, 0}}, {"face5.jpg", {40, 40, 120}},
};
}  // namespace

PlayFolder::PlayFolder()
{
    for (const FaceFile& face : kFaceFiles) {
        writePicture(face.name, face.colour);
    }
    writePicture("PAY2.bmp", kPayShownColour, kPayShownSize);
    writePicture("PAY.bmp", kPayHiddenColour, kPayHiddenSize);
    // The digit stands between blanks and before a Windows line end, so its reader meets both.
    writeBytes("Print.txt", " 0 \r\n");
}

QString PlayFolder::path(const QString& file) const
{
    return QString::fromStdString(folder_.path(file.toStdString()).string());
}

void PlayFolder::writePicture(const QString& file, const QColor& colour, QSize size) const
{
    // Only a name ending in lower-case ".jpg" gets JPEG bytes; any other name gets BMP.
    writeBytes(file, pictureBytes(colour, size, file.endsWith(".jpg") ? "JPEG" : "BMP"));
}

void PlayFolder::writeBytes(const QString& file, const QByteArray& bytes) const
{
    vex::test::writeFile(path(file), bytes);
}

QByteArray PlayFolder::readBytes(const QString& file) const { return vex::test::readFile(path(file).toStdString()); }

void PlayFolder::remove(const QString& file) const { QFile::remove(path(file)); }

void PlayFolder::setChangeTime(const QString& file, std::time_t seconds) const
{
    // Sets access and change time alike, with no nanoseconds, so two files given the same second
    // compare as equal.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    // A failure here ends only this function; the calling test is marked as failed but runs on.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path(file)).constData(), times, 0), 0) << file.toStdString();
}

// Takes 0 to 5 and does not check it; 0 gives the colour of "face6.jpg", 3 that of "face3.jpg".
QColor faceFileColour(int face) { return kFaceFiles[face].colour; }

QByteArray pictureBytes(const QColor& colour, QSize size, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the JPEG colour close enough for sameColour().
    picture.save(&buffer, format, 100);
    return bytes;
}

bool sameColour(const QColor& a, const QColor& b)
{
    // Allowed for each channel by itself: red 30 matches 36 but not 37.
    constexpr int kTolerance = 6;
    return std::abs(a.red() - b.red()) <= kTolerance && std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

QColor meanColour(const QImage& picture)
{
    double red = 0;
    double green = 0;
    double blue = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            red += pixel.red();
            green += pixel.green();
            blue += pixel.blue();
        }
    }
    // The floor of 1 makes an empty picture come out black instead of dividing by zero, and the
    // product is taken in double so that it cannot overflow an int.
    const double pixels = std::max(1.0, double(picture.width()) * picture.height());
    return QColor(qRound(red / pixels), qRound(green / pixels), qRound(blue / pixels));
}

void PrintTo(const BadCopy& row, std::ostream* out) { *out << row.name; }

const std::vector<BadCopy>& badCopies()
{
    using Folder = const PlayFolder&;
    using Name = const QString&;
    using Bytes = const QByteArray&;
    static const std::vector<BadCopy> copies = {
        {"PictureChangedAfterItsCopy",
         [](Folder folder, Name copy, Bytes good) {
             folder.writeBytes(copy, good);
             // Older than the picture only if the caller has dated the picture kPictureChangeTime.
             folder.setChangeTime(copy, kPictureChangeTime - 60);
         }},
        {"CopyMissing", [](Folder, Name, Bytes) {}},
        {"CopyIsATruncatedJpeg",
         [](Folder folder, Name copy, Bytes good) { folder.writeBytes(copy, good.left(good.size() * 3 / 5)); }},
        {"CopyOverTheByteBound",
         [](Folder folder, Name copy, Bytes good) {
             // The file begins with a whole good picture, so its length is the only thing against
             // it.
             folder.writeBytes(copy, good + QByteArray(vex::kMaxPictureFileBytes, '\0'));
         }},
        {"CopyIsAPipe", [](Folder folder, Name copy,
                           Bytes) { ASSERT_EQ(mkfifo(QFile::encodeName(folder.path(copy)).constData(), 0644), 0); }},
        {"CopyIsADevice",
         [](Folder folder, Name copy, Bytes) {
             // A link needs no special rights, unlike making a device node, and opening it leads
             // to the endless device.
             ASSERT_EQ(symlink("/dev/zero", QFile::encodeName(folder.path(copy)).constData()), 0);
         }},
        {"CopyIsAFolder", [](Folder folder, Name copy, Bytes) { ASSERT_TRUE(QDir().mkdir(folder.path(copy))); }},
    };
    return copies;
}
