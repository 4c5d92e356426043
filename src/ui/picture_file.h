// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <optional>

#include "files/decode_once.h"

namespace vex {

// Generous bounds: our pictures are a few hundred pixels and well under a megabyte.
inline constexpr qint64 kMaxPictureFileBytes = 32 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 4096;

// A JPEG or BMP picture file read whole and decoded; the format is told by the content,
// not by the name. Nothing when the file is missing, no regular file (a pipe, a device, a
// folder), unreadable, of another format, truncated, damaged, or too large in bytes or
// pixels: the caller keeps what it shows.
std::optional<QImage> readPictureFile(const QString& path);

// The copy of a picture drawn at twice its size, beside it: "face1.jpg" has "face1@2x.jpg",
// ":/builtin/PAY2.bmp" has ":/builtin/PAY2@2x.bmp".
QString doubleSizePath(const QString& path);

// The picture to show at a window's device pixel ratio. Above 1, that is the double-size copy,
// marked with a ratio of 2 so that it covers the place of the picture itself, when the copy
// decodes; otherwise, and always at 1, the picture itself, or nothing.
std::optional<QImage> readPictureForRatio(const QString& path, qreal devicePixelRatio);

// A picture built into the program, as readPictureForRatio gives it; an empty picture for a
// resource that is not there.
QPixmap builtInPicture(const QString& resource, qreal devicePixelRatio);

// Reads a picture file whole at every call, but decodes only bytes that differ from those
// it last decoded from the same file: unchanged bytes give the picture already made, a
// rewritten file its new picture, a damaged one nothing. For the interface thread only.
class PictureFileReader {
public:
    std::optional<QPixmap> read(const QString& path);

    // As read(path) at a device pixel ratio of 1. Above 1, the double-size copy beside the file,
    // read the same way and shown at the size of the file's own picture, unless the file was
    // changed after it (a player's own picture always shows) or the copy cannot be read.
    std::optional<QPixmap> read(const QString& path, qreal devicePixelRatio);

private:
    // The picture at `path`, marked as covering 1 / `pictureRatio` of its pixels on screen.
    std::optional<QPixmap> readMarked(const QString& path, qreal pictureRatio);

    DecodeOnce<QPixmap> pictures_;
};

}  // namespace vex
