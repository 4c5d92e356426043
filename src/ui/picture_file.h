// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <optional>

#include "machine/decode_once.h"

namespace vex {

// Generous bounds: our pictures are a few hundred pixels and well under a megabyte.
inline constexpr qint64 kMaxPictureFileBytes = 32 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 4096;

// A JPEG or BMP picture file read whole and decoded; the format is told by the content,
// not by the name. Nothing when the file is missing, no regular file (a pipe, a device, a
// folder), unreadable, of another format, truncated, damaged, or too large in bytes or
// pixels: the caller keeps what it shows.
std::optional<QImage> readPictureFile(const QString& path);

// Reads a picture file whole at every call, but decodes only bytes that differ from those
// it last decoded from the same file: unchanged bytes give the picture already made, a
// rewritten file its new picture, a damaged one nothing. For the interface thread only.
class PictureFileReader {
public:
    std::optional<QPixmap> read(const QString& path);

private:
    DecodeOnce<QPixmap> pictures_;
};

}  // namespace vex
