// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "sdl_cue_player.h"

#include <chrono>
#include <string>

#include "wave_player.h"

namespace vex {

namespace {
// Each call wakes the interface thread; with the game's 111 ms snap, every 15 ms cost a play more
// CPU than the hand-overs of its cues. 50 ms still repaints an uncovered window 20 times a second
// and answers the window manager's pings, which wait seconds.
constexpr std::chrono::milliseconds kHookInterval{50};
// Without a hook the wait still wakes now and then; the player ends a stalled sound by itself.
constexpr std::chrono::milliseconds kQuietInterval{500};
}  // namespace

SdlCuePlayer::SdlCuePlayer(AudioOutput& output) : player_(std::make_unique<WavePlayer>(output))
{
    player_->setDeviceType("WaveAudio");
    player_->setNotify(true);
    player_->setShareable(false);
}

SdlCuePlayer::~SdlCuePlayer() = default;

void SdlCuePlayer::play(Cue cue)
{
    player_->setFileName(std::string(cueFile(cue)));
    player_->Command("Open");
    player_->Command("Play");
    // Blocks on the audio thread's word instead of reading the mode without pause.
    while (player_->Mode() == WavePlayer::kModePlaying) {
        player_->waitWhilePlaying(waitHook_ ? kHookInterval : kQuietInterval);
        if (waitHook_ && player_->Mode() == WavePlayer::kModePlaying) {
            waitHook_();
        }
    }
    player_->Command("Close");
}

void SdlCuePlayer::setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

}  // namespace vex
