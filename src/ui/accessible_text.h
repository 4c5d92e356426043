// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <array>
#include <string_view>

#include "rules/faces.h"

class QWidget;

namespace vex {

// What a screen reader says of a control: what it is (its name) and what it shows (its
// description). Buttons are named by their captions; a label's description is its text.
struct ControlWords {
    std::string_view control;
    std::string_view name;
    std::string_view description;  // of a picture; empty for a label or where nothing shows
};

inline constexpr std::array<ControlWords, 8> kControlWords{{
    {"Frame1", "Money panel", ""},
    {"Label1", "Credits", ""},
    {"Label3", "Win", ""},
    {"Label4", "High score", ""},
    {"Frame2", "Price panel", ""},
    {"Label2", "Price", ""},
    {"vexhollow", "Title banner", "Vexhollow in red letters over the words Slot Machine"},
    // Described from the pay schedule.
    {"Paytable", "Pay table", ""},
}};

// The faces as a player hears them. Kept here rather than in the rules' faces table: the rules
// and the files they name never speak, these words only describe the pictures.
struct FaceWords {
    Face face;
    std::string_view words;
};

inline constexpr std::array<FaceWords, kFaceCount> kFaceWords{{
    {0, "the jester face"},
    {1, "the wild face"},
    {2, "the zombie face"},
    {3, "the masked face"},
    {4, "the green face"},
    {5, "the screaming face"},
}};

// Gives every control of the built window its name and what it shows.
void describeControls(const QWidget& client);

}  // namespace vex
