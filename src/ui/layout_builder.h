// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QMainWindow>

#include <array>

#include "machine/credits.h"
#include "rules/faces.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace vex {

class ImageControl;

// The controls the window drives, by what they are; each one set, for the window's lifetime.
struct WindowControls {
    std::array<QCheckBox*, kMoneyButtons.size()> moneyButtons{};          // in the order of kMoneyButtons
    std::array<QLabel*, kCounters.size()> counters{};                     // by counterIndex
    std::array<std::array<QLabel*, kFaceCount>, kReelCount> reelSlots{};  // [reel - 1][slot - 1]
    ImageControl* payTable = nullptr;
    QFrame* pricePanel = nullptr;
    QPushButton* playButton = nullptr;
    QAction* showPayTable = nullptr;  // the menu's "Paytable"
    QAction* showSession = nullptr;   // the menu's "Session meters…", key R
    QAction* switchSound = nullptr;   // the menu's "Sound", checked while on, key M
    QAction* exit = nullptr;          // the menu's "Exit"
    QWidget* firstInTabOrder = nullptr;
};

// Gives the hidden window every control of kLayout with its place, colours, font, text,
// built-in picture, stacking, tab order and the words a screen reader says of it, and its
// menu; the central widget is the client area. A control the window needs and the layout
// lacks stops the program here.
WindowControls buildLayout(QMainWindow& window);

}  // namespace vex
