#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "machine/ports.h"

namespace vex {

class WavePlayer;

// The machine's cues, played one at a time through the one wave player of the program.
class SdlCuePlayer final : public CuePlayer {
public:
    SdlCuePlayer();
    ~SdlCuePlayer() override;

    void setUp() override;
    // Returns when the cue has ended; MakeSound is PlayCue("snap.wav").
    void PlayCue(std::string_view cueFile) override;

    // Called repeatedly (every 15 ms) on the calling thread while a cue plays, so the window
    // can stay painted without taking input. Not called when no hook is set.
    void setWaitHook(std::function<void()> hook);

private:
    std::unique_ptr<WavePlayer> player_;
    std::function<void()> waitHook_;
};

}  // namespace vex
