// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QtGlobal>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "files/little_endian.h"
#include "files/regular_file.h"

namespace vex {

namespace {

QByteArray formatOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        return "jpeg";
    }
    if (bytes.startsWith("BM")) {
        return "bmp";
    }
    return {};
}

// The decoder fills a cut-off JPEG with grey and says nothing, so look for the end marker
// after the last scan. Scan data never holds a 0xFF 0xD9 pair: its 0xFF bytes are stuffed.
bool jpegIsWhole(const QByteArray& bytes)
{
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    return lastScan >= 0 && bytes.indexOf("\xFF\xD9", lastScan) >= 0;
}

// The decoder also reads a cut-off BMP without complaint, so the pixel array the header
// announces must be all there. Only the Windows headers of 40 bytes and more are taken.
bool bmpIsWhole(const QByteArray& bytes)
{
    constexpr qsizetype kHeadersSize = 14 + 40;
    if (bytes.size() < kHeadersSize || littleEndianAt(bytes, 14, 4) < 40) {
        return false;
    }
    const std::int64_t pixelOffset = littleEndianAt(bytes, 10, 4);
    const std::int64_t width = static_cast<std::int32_t>(littleEndianAt(bytes, 18, 4));
    const std::int64_t height = std::abs(static_cast<std::int32_t>(littleEndianAt(bytes, 22, 4)));
    if (width <= 0 || width > kMaxPictureSide || height == 0 || height > kMaxPictureSide) {
        return false;
    }
    const std::int64_t bitsPerPixel = littleEndianAt(bytes, 28, 2);
    const std::uint32_t compression = littleEndianAt(bytes, 30, 4);
    constexpr std::uint32_t kUncompressed = 0;
    constexpr std::uint32_t kBitFields = 3;
    std::int64_t pixelBytes = littleEndianAt(bytes, 34, 4);
    if (compression == kUncompressed || compression == kBitFields) {
        const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        pixelBytes = rowBytes * height;
    }
    return pixelBytes > 0 && pixelOffset + pixelBytes <= bytes.size();
}

bool isWhole(const QByteArray& format, const QByteArray& bytes)
{
    return format == "jpeg" ? jpegIsWhole(bytes) : bmpIsWhole(bytes);
}

// The JPEG decoder reports scan data that runs out before the picture does only as a
// warning of its logging category, and fills the rest with grey. Any warning it gives while
// one picture decodes marks that picture as damaged. Pictures are read on the GUI thread only.
class DecoderWarnings {
public:
    DecoderWarnings() : previous_(qInstallMessageHandler(&DecoderWarnings::handle)) { active_ = this; }
    ~DecoderWarnings()
    {
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    DecoderWarnings(const DecoderWarnings&) = delete;
    DecoderWarnings& operator=(const DecoderWarnings&) = delete;

    bool any() const { return any_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (context.category != nullptr && std::string_view(context.category) == "qt.gui.imageio.jpeg") {
            active_->any_ = true;
            return;
        }
        active_->previous_(type, context, message);
    }

    static inline DecoderWarnings* active_ = nullptr;
    QtMessageHandler previous_;
    bool any_ = false;
};

bool isSensible(const QSize& size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
}

std::optional<QImage> decodePicture(QByteArray bytes)
{
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty() || !isWhole(format, bytes)) {
        return std::nullopt;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (!isSensible(reader.size())) {
        return std::nullopt;
    }
    QImage picture;
    const DecoderWarnings warnings;
    if (!reader.read(&picture) || warnings.any()) {
        return std::nullopt;
    }
    return picture;
}

// A double-size copy covers the place of its picture at a device pixel ratio of 2.
constexpr qreal kDoubleSize = 2;

// Whether the file at `path` was changed after the one at `other`; not when either is missing.
// Nanoseconds count: a player's picture copied in just after the shipped copy is newer.
bool changedAfter(const QString& path, const QString& other)
{
    struct stat file {};
    struct stat otherFile {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0 ||
        stat(QFile::encodeName(other).constData(), &otherFile) != 0) {
        return false;
    }
    const auto changed = [](const struct stat& status) {
        return std::pair(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
    };
    return changed(file) > changed(otherFile);
}

}  // namespace

std::optional<QImage> readPictureFile(const QString& path)
{
    auto bytes = readRegularFile(path, kMaxPictureFileBytes);
    return bytes ? decodePicture(std::move(*bytes)) : std::nullopt;
}

QString doubleSizePath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype folderEnd = path.lastIndexOf('/');
    const qsizetype nameEnd = dot > folderEnd ? dot : path.size();
    return path.left(nameEnd) + QStringLiteral("@2x") + path.mid(nameEnd);
}

std::optional<QImage> readPictureForRatio(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        if (auto picture = readPictureFile(doubleSizePath(path))) {
            picture->setDevicePixelRatio(kDoubleSize);
            return picture;
        }
    }
    return readPictureFile(path);
}

// Decoded as the format its content names: a picture given by name alone would have Qt load
// every image-format plugin to find the one that reads it. Built-in pictures come in pairs, so
// their double-size copy is taken whenever the window's pixels are denser than 1.
QPixmap builtInPicture(const QString& resource, qreal devicePixelRatio)
{
    auto picture = readPictureForRatio(resource, devicePixelRatio);
    return picture ? QPixmap::fromImage(std::move(*picture)) : QPixmap();
}

std::optional<QPixmap> PictureFileReader::read(const QString& path) { return readMarked(path, 1); }

std::optional<QPixmap> PictureFileReader::read(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1) {
        return read(path);
    }
    const QString doubleSize = doubleSizePath(path);
    // Only a stat of each: neither file is opened unless it is read.
    if (changedAfter(path, doubleSize)) {
        return read(path);
    }
    if (auto copy = readMarked(doubleSize, kDoubleSize)) {
        return copy;
    }
    return read(path);
}

std::optional<QPixmap> PictureFileReader::readMarked(const QString& path, qreal pictureRatio)
{
    const QPixmap* picture = pictures_.read(path, kMaxPictureFileBytes, [pictureRatio](const QByteArray& bytes) {
        auto image = decodePicture(bytes);
        if (!image) {
            return std::optional<QPixmap>();
        }
        // Marked once here, on the picture the cache keeps: marking every copy handed out would
        // copy the pixels each time.
        image->setDevicePixelRatio(pictureRatio);
        // Moved in, the decoded image is converted to the screen's format in place, not copied.
        return std::optional(QPixmap::fromImage(std::move(*image)));
    });
    return picture != nullptr ? std::optional(*picture) : std::nullopt;
}

}  // namespace vex
