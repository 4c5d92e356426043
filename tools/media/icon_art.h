// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QImage>

namespace vex::media {

// The application icon at size x size pixels: a little cabinet whose reels show three faces.
QImage iconImage(int size);

}  // namespace vex::media
