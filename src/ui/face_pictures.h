// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QPixmap>

#include <array>
#include <optional>

#include "picture_file.h"
#include "rules/faces.h"

namespace vex {

// By face, 0..5.
using FacePictures = std::array<QPixmap, kFaceCount>;

// The face as its file in the working folder pictures it, a player's own picture if swapped in,
// at the pixel ratio given; nothing when the file cannot be read.
std::optional<QPixmap> faceFilePicture(PictureFileReader& files, Face face, qreal devicePixelRatio);

// The face as the program pictures it where its file cannot be read.
QPixmap builtInFacePicture(Face face, qreal devicePixelRatio);

// Every face as a reel would show it now: from its file, or built in where that cannot be read.
FacePictures facePictures(PictureFileReader& files, qreal devicePixelRatio);

}  // namespace vex
