// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "thread_times.h"

// A play's worth of snaps through the game's cue sounds, as the window plays them, and what the
// play cost. For the benchmarks of the sound path.
namespace vex::bench {

inline constexpr int kSnapsPerPlay = 30;

// A frame changes with each snap, shown when its snap starts to be heard as the game shows it;
// or none changes.
enum class FrameChanges { WithEachSnap, None };

// The work the window does between two snaps: read a face picture and scale it into its slot.
// Exits when the picture cannot be read, as nothing measured without it means anything.
void changeFrame();

struct PlayCost {
    double wallMs = 0;
    double cpuMs = 0;              // of the whole process
    double frameChangesCpuMs = 0;  // of that, the frame changes' on the playing thread
    ThreadParts threads;
    double longestRunDelayMs = 0;  // of the playing thread, within one cue
};

// The 30 snaps of a play through `sounds`, which play on `output`, from the first snap handed over
// to the last frame shown, or to the return of the last snap when no frame changes.
PlayCost playSnaps(AudioOutput& output, CueSounds& sounds, FrameChanges frames);

}  // namespace vex::bench
