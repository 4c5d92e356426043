#pragma once

#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <string_view>

namespace vex {

// Gives the hidden window every control of kLayout with its place, colours, font, text,
// built-in picture, stacking, tab order and menu; the central widget is the client area.
void buildLayout(QMainWindow& window);

template <typename Control>
Control* control(const QObject& window, std::string_view name)
{
    return window.findChild<Control*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace vex
