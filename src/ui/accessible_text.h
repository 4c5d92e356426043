// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

#include "rules/evaluation.h"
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

// "100 credits": the balance a deposit leaves.
QString balanceWords(std::int64_t credits);

// A settled play in one sentence: the faces from reel 1 to reel 5, the win if there is one,
// and the balance. Full stops and commas only, since a screen reader may speak other marks.
QString settledPlayWords(const Row& faces, std::int64_t win, std::int64_t credits);

// Gives the spoken notice its role and the images their press action; installs once, and
// must run before a screen reader first asks for either.
void installAccessibleInterfaces();

}  // namespace vex
