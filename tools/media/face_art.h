// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QImage>

#include "rules/faces.h"

namespace vex::media {

inline constexpr int kFacePixels = 125;

// The painted picture of one face, 125 x 125 times scale, as its JPEG file holds it. Every scale
// is painted from the shapes themselves, so the larger copy is as sharp as its pixels allow.
QImage faceImage(Face face, int scale);

}  // namespace vex::media
