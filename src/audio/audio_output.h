// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace vex {

// How the sound server and the desktop's volume mixer name the game's sound. The icon is the one
// the desktop entry names.
inline constexpr const char* kSoundApplicationName = "Vexhollow Slot Machine";
inline constexpr const char* kSoundStreamName = "Reel snaps and win cues";
inline constexpr const char* kSoundStreamRole = "game";
inline constexpr const char* kSoundIconName = "vexhollow";

// The one sound output of the run, kept open from its opening to the end so that cues follow
// each other without a gap. It opens at the first sound if open() has not come first. Sounds
// handed to it play one after the other. When no device can be opened it still keeps time: a
// sound then lasts its own duration in silence.
class AudioOutput {
public:
    // How early the next sound is asked for, in device periods (see kOutputFormat): the interface
    // thread then has 10 to 20 ms to hand it over, however the device's requests bunch up, and a
    // thread woken late on a busy desktop still hands over in time. The picture of the next frame
    // comes at most this much before the snap has left the output, or what the device takes at
    // once when that is more (42.7 ms through SDL's PipeWire driver, 50 ms through
    // pipewire-pulse), plus what the sound server holds (80 ms asked of PulseAudio, 126 ms of
    // pipewire-pulse, see pulseLatencyMilliseconds).
    static constexpr std::size_t kHandOverPeriods = 2;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the device SDL prefers (a sound server, else ALSA; SDL_AUDIODRIVER decides when
    // set), else SDL's dummy driver, which consumes in real time; says so in one line when the
    // preferred device fails. Blocks while SDL loads and meets the sound server. The first call
    // opens; later calls do nothing.
    void open();

    // Run on the calling thread about every 50 ms while play() waits, so that the window stays
    // painted without taking input. Without a hook the wait runs undisturbed.
    void setWaitHook(std::function<void()> hook);

    // Queues the sound (kOutputFormat) after whatever is still queued, opening the output first
    // if it is not open, and returns once the device has taken all but the last kHandOverPeriods
    // periods of it (all but its last buffer, for a device that takes more at a time): the next
    // sound must be queued before the device has played what it holds, or a gap is heard.
    // Without a device it returns after the sound's duration; a stalled device holds it no longer
    // than twice that and a second.
    void play(const std::vector<std::int16_t>& samples);

private:
    using Clock = std::chrono::steady_clock;

    void queue(const std::vector<std::int16_t>& samples);
    bool playing() const;
    // Blocks until playing() turns false, at most for `atMost`.
    void waitWhilePlaying(std::chrono::milliseconds atMost) const;
    static void takeSamples(void* self, std::uint8_t* stream, int length);
    bool playingLocked() const;
    void openWithFallback();
    bool openDevice();
    void closeDevice();

    bool openCalled_ = false;
    std::function<void()> waitHook_;

    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    std::uint32_t device_ = 0;         // 0 while no device is open
    std::vector<std::int16_t> queue_;  // samples from queueStart_ on are still to be taken
    std::size_t queueStart_ = 0;
    std::uint64_t samplesTaken_ = 0;    // since the device opened
    std::uint64_t latestSoundEnd_ = 0;  // in the same count
    // How many samples before its end a sound hands over, set when the device opens:
    // kHandOverPeriods periods, or what the device takes at once when that is more.
    std::size_t handOverSamples_ = 0;
    bool endAnnounced_ = true;
    // A stalled device must not hold the caller forever; without a device this is the sound's end.
    Clock::time_point giveUpAt_{};
};

}  // namespace vex
