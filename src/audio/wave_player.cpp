// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "wave_player.h"

#include "output_format.h"

namespace vex {

// Turns text commands into calls on the sound reader and the output: the file name set beforehand
// is read at "Open", and the samples stay in sound_ for "Play" and Length().
void WavePlayer::setDeviceType(std::string_view) {}

void WavePlayer::setNotify(bool) {}

void WavePlayer::setShareable(bool) {}

void WavePlayer::setFileName(std::string file) { fileName_ = std::move(file); }

void WavePlayer::Command(std::string_view command)
{
    if (command == "Open") {
        sound_ = sounds_.read(fileName_);
        open_ = true;
    } else if (command == "Play" && open_) {
        output_.play(sound_);
    } else if (command == "Close") {
        sound_.clear();  // keeps its room for the next cue
        open_ = false;
    }
}

int WavePlayer::Mode() const
{
    // Tested first because "Close" does not stop the output: a sound still playing after it
    // reports kModeNotOpen, not kModePlaying.
    if (!open_) {
        return kModeNotOpen;
    }
    return output_.playing() ? kModePlaying : kModeStopped;
}

int WavePlayer::Length() const
{
    const auto length = kOutputFormat.durationOf(sound_.size());
    // The cast drops any fraction of a millisecond.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(length).count());
}

void WavePlayer::waitWhilePlaying(std::chrono::milliseconds atMost) const { output_.waitWhilePlaying(atMost); }

}  // namespace vex
