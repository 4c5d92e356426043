// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio_output.h"
#include "cue_sound.h"

namespace vex {

// The platform wave player. Its operations are named after the members of the multimedia
// control it stands for; the mode numbers are those of that control. It plays through the output
// it is given, which its owner opens; until then sounds last their own duration in silence.
class WavePlayer {
public:
    explicit WavePlayer(AudioOutput& output) : output_(output) {}

    static constexpr int kModeNotOpen = 524;
    static constexpr int kModeStopped = 525;
    static constexpr int kModePlaying = 526;

    // The output plays wave audio only, nothing handles the notification, and an open SDL
    // device is never shared: the settings are accepted and need nothing behind them.
    void setDeviceType(std::string_view type);
    void setNotify(bool on);
    void setShareable(bool on);
    void setFileName(std::string file);

    // "Open" reads the file again and decodes what changed (a missing or unreadable file gives
    // its built-in copy), "Play" hands the sound to the device, "Close" drops it. Others are
    // ignored.
    void Command(std::string_view command);

    // kModePlaying from the return of "Play" until the output asks for the next sound
    // (AudioOutput::playing); never longer than the sound's duration plus a stall allowance.
    int Mode() const;
    // The open sound's duration in milliseconds, 0 when none is open.
    int Length() const;

    // Blocks until the sound has stopped playing or `atMost` has passed, whichever comes first.
    void waitWhilePlaying(std::chrono::milliseconds atMost) const;

private:
    AudioOutput& output_;
    CueSoundReader sounds_;
    std::string fileName_;
    bool open_ = false;
    std::vector<std::int16_t> sound_;
};

}  // namespace vex
