#include "play_folder.h"

#include <QBuffer>
#include <QFile>

#include <cstdlib>

#include "file_bytes.h"
#include "rules/faces.h"
#include "ui/qt_helpers.h"

PlayFolder::PlayFolder()
{
    for (const vex::FaceInfo& face : vex::kFaces) {
        writePicture(vex::toQString(face.pictureFile), faceFileColour(face.face));
    }
    writePicture("PAY2.bmp", kPayShownColour, kPayShownSize);
    writePicture("PAY.bmp", kPayHiddenColour, kPayHiddenSize);
    writeBytes("Print.txt", " 0 \r\n");
}

QString PlayFolder::path(const QString& file) const
{
    return QString::fromStdString(folder_.path(file.toStdString()).string());
}

void PlayFolder::writePicture(const QString& file, const QColor& colour, QSize size) const
{
    writeBytes(file, pictureBytes(colour, size, file.endsWith(".jpg") ? "JPEG" : "BMP"));
}

void PlayFolder::writeBytes(const QString& file, const QByteArray& bytes) const { vex::test::writeFile(path(file), bytes); }

QByteArray PlayFolder::readBytes(const QString& file) const { return vex::test::readFile(path(file).toStdString()); }

void PlayFolder::remove(const QString& file) const { QFile::remove(path(file)); }

QColor faceFileColour(int face)
{
    static const QColor colours[] = {
        {0, 160, 0},    // face 0, "face6.jpg"
        {240, 240, 0},  // face 1
        {0, 200, 220},  // face 2
        {160, 0, 200},  // face 3
        {250, 130, 0},  // face 4
        {40, 40, 120},  // face 5
    };
    return colours[face];
}

QByteArray pictureBytes(const QColor& colour, QSize size, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 100);
    return bytes;
}

bool sameColour(const QColor& a, const QColor& b)
{
    constexpr int kTolerance = 6;
    return std::abs(a.red() - b.red()) <= kTolerance && std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}
