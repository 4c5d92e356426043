// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "machine/ports.h"

namespace vex {

class AudioOutput;
class WavePlayer;

// The machine's cues, played one at a time through the one wave player of the program.
class SdlCuePlayer final : public CuePlayer {
public:
    // Plays on the output it is given, which its owner opens when it sees fit (the game: after
    // the window's first paint); until then cues last their length in silence.
    explicit SdlCuePlayer(AudioOutput& output);
    ~SdlCuePlayer() override;

    // Returns when the cue has ended.
    void play(Cue cue) override;

    // Called repeatedly (every 50 ms) on the calling thread while a cue plays, so the window
    // can stay painted without taking input. Not called when no hook is set.
    void setWaitHook(std::function<void()> hook);

private:
    std::unique_ptr<WavePlayer> player_;
    std::function<void()> waitHook_;
};

}  // namespace vex
