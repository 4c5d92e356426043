// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

#include "window_layout.h"

// The layout's values in Qt's terms.
namespace vex {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QRect pixelRect(const TwipRect& place)
{
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

inline QFont fontOf(const FontSpec& spec)
{
    QFont font;
    font.setFamilies({toQString(spec.families[0]), toQString(spec.families[1])});
    // Sized in pixels as at 96 dots per inch, like every place and size of the layout.
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    font.setPixelSize(qRound(spec.points * kPixelsPerPoint));
    font.setBold(spec.bold);
    return font;
}

}  // namespace vex
