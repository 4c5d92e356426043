#pragma once

#include <QImage>

namespace vex::media {

// The application icon at size x size pixels: a little cabinet whose reels show three faces.
QImage iconImage(int size);

}  // namespace vex::media
