// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

#include "rules/evaluation.h"
#include "rules/faces.h"

namespace vex {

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

struct WindowControls;

// Gives the money buttons, the reel slots and the pay table what a screen reader says of them;
// the other controls take their words from the layout.
void describeControls(const WindowControls& controls);

// "100 credits": the balance a deposit leaves.
QString balanceWords(std::int64_t credits);

// "54.68 percent": speech engines differ over "%", so it is spelled out; two decimals.
QString percentWords(double percent);

// "1 play", "12 plays"
QString playsWords(std::int64_t plays);

// A settled play in one sentence: the faces from reel 1 to reel 5, the win if there is one,
// and the balance. Full stops and commas only, since a screen reader may speak other marks.
QString settledPlayWords(const Row& faces, std::int64_t win, std::int64_t credits);

// Gives the spoken notice its role and the images their press action; installs once, and
// must run before a screen reader first asks for either.
void installAccessibleInterfaces();

}  // namespace vex
