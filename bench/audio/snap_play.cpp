// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "snap_play.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "rules/cues.h"

namespace vex::bench {

// Times a play of snaps by wall clock, process CPU and thread, optionally with a picture load tied
// to each sound. The picture is read and scaled afresh on each call; one null check covers both
// steps, since scaling a null image gives a null image.
void changeFrame()
{
    const QImage face(QStringLiteral(VEX_MEDIA_DIR "/face1.jpg"));
    const QImage shown = face.scaled(125, 125);
    if (shown.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", VEX_MEDIA_DIR "/face1.jpg");
        std::exit(1);
    }
}

PlayCost playSnaps(AudioOutput& output, CueSounds& sounds, FrameChanges frames)
{
    using Clock = std::chrono::steady_clock;
    const OwnRunDelay runDelay;
    PlayCost cost;
    const auto threadsBefore = threadTimes();
    const auto wallStart = Clock::now();
    const double cpuStart = processCpuMs();
    for (int snap = 0; snap < kSnapsPerPlay; ++snap) {
        if (frames == FrameChanges::WithEachSnap) {
            // Registered before the play call below because it attaches to the next sound; it
            // writes to the local cost by reference, so it must not run after this function
            // returns.
            output.whenHeard(SoundClock::Heard::WithNextSound, [&cost] {
                const double frameStart = threadCpuMs();
                changeFrame();
                cost.frameChangesCpuMs += threadCpuMs() - frameStart;
            });
        }
        const double delayBefore = runDelay.milliseconds();
        sounds.play(Cue::Snap);
        // Keeps the largest rise, not the sum: 0.2, 1.5 and 0.3 ms leave 1.5.
        cost.longestRunDelayMs = std::max(cost.longestRunDelayMs, runDelay.milliseconds() - delayBefore);
    }
    // Precedes the closing readings so that frame changes still pending count in the cost.
    output.catchUp();
    cost.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    cost.cpuMs = processCpuMs() - cpuStart;
    cost.threads = spentBetween(threadsBefore, threadTimes());
    return cost;
}

}  // namespace vex::bench
