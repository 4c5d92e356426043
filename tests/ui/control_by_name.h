// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QObject>
#include <QString>

#include <string_view>

namespace vex {

// A control of the window found by its object name, as a screen reader or a desktop test
// knows it; nullptr when the window has no such control of that type.
template <typename Control>
Control* control(const QObject& window, std::string_view name)
{
    return window.findChild<Control*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace vex
