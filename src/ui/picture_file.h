#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace vex {

// Generous bounds: our pictures are a few hundred pixels and well under a megabyte.
inline constexpr qint64 kMaxPictureFileBytes = 32 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 4096;

// A JPEG or BMP picture file read whole and decoded; the format is told by the content,
// not by the name. Nothing when the file is missing, unreadable, of another format,
// truncated, damaged, or too large in bytes or pixels: the caller keeps what it shows.
std::optional<QImage> readPictureFile(const QString& path);

}  // namespace vex
