// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QMainWindow>

namespace vex {

// Gives the hidden window every control of kLayout with its place, colours, font, text,
// built-in picture, stacking, tab order, menu and the words a screen reader says of it; the
// central widget is the client area.
void buildLayout(QMainWindow& window);

}  // namespace vex
