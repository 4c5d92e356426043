// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QImage>

namespace vex::media {

inline constexpr int kBannerWidth = 499;
inline constexpr int kBannerHeight = 194;

// The title banner: 499 x 194 times scale, 8 bits per pixel with a palette.
QImage bannerImage(int scale);

}  // namespace vex::media
