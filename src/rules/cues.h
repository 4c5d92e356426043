// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "table_order.h"

namespace vex {

// Every sound of the game: the snap that paces each frame of a reel, and the win cue of each
// kind procedure.
enum class Cue { Snap, Pair, ThreeOfAKind, FourOfAKind, FiveOfAKind };

struct CueInfo {
    Cue cue;
    std::string_view file;  // relative to the working directory, read afresh at every play
};

// The audio layer's resource list (src/audio/cues.qrc) holds a built-in copy of each of these
// files under the same name.
inline constexpr std::array<CueInfo, 5> kCues{{
    {Cue::Snap, "snap.wav"},
    {Cue::Pair, "Ahh.wav"},
    {Cue::ThreeOfAKind, "3KINDS.wav"},
    {Cue::FourOfAKind, "4KINDS.wav"},
    {Cue::FiveOfAKind, "5KINDS.wav"},
}};

static_assert(rowsInKeyOrder(kCues, &CueInfo::cue));

constexpr std::string_view cueFile(Cue cue) { return kCues[static_cast<std::size_t>(cue)].file; }

}  // namespace vex
