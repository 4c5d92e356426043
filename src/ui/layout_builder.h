#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string_view>

#include "window_layout.h"

namespace vex {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QRect pixelRect(const TwipRect& place)
{
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

// Gives the hidden window every control of kLayout with its place, colours, font, text,
// built-in picture, stacking, tab order, menu and the words a screen reader says of it; the
// central widget is the client area.
void buildLayout(QMainWindow& window);

template <typename Control>
Control* control(const QObject& window, std::string_view name)
{
    return window.findChild<Control*>(toQString(name));
}

}  // namespace vex
