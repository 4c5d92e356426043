// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include "wave_file.h"

namespace vex::media {

// The peak every cue is scaled to: about -1 dBFS, loud without clipping.
inline constexpr float kCuePeak = 0.89F;

// The reel's click for one animation frame, 130 ms: thirty of them make a 3.9 s spin.
Sound snapSound();

// A short, pleased, voice-like "ahh" for a paid pair.
Sound ahhSound();

// The win jingles for three, four and five of a kind: about 1, 2 and 4 seconds, each
// longer and more exciting than the last.
Sound threeKindsJingle();
Sound fourKindsJingle();
Sound fiveKindsJingle();

}  // namespace vex::media
