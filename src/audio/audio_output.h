#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vex {

// The one sound output of the run, kept open from the set-up to the end so that cues follow
// each other without a gap. Sounds handed to it play one after the other. Without any output
// device it still keeps time: a sound then lasts its own duration in silence.
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts opening the preferred device (SDL_AUDIODRIVER decides when set), else SDL's dummy
    // driver, which consumes in real time; says so in one line when the preferred device fails.
    // The opening runs on a thread of its own: loading the sound system and opening a device
    // take longer than building the window, which need not wait for them.
    void open();

    // Returns once the opening started by open() has ended, with a device or without.
    void waitUntilOpen();

    // Queues the sound (kOutputFormat) after whatever is still queued; waits for the opening.
    void play(const std::vector<std::int16_t>& samples);

    // True until the device has taken all but the last period of the latest sound: the next sound
    // must be queued before the device asks again, or a gap is heard.
    bool playing() const;

    // Blocks until playing() turns false, at most for `atMost`.
    void waitWhilePlaying(std::chrono::milliseconds atMost) const;

private:
    using Clock = std::chrono::steady_clock;

    static void takeSamples(void* self, std::uint8_t* stream, int length);
    bool playingLocked() const;
    void openNow();
    void openWithFallback();
    bool openDevice();
    void closeDevice();

    std::thread opener_;
    std::uint32_t device_ = 0;  // 0 while no device is open; written only before opener_ ends

    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    std::vector<std::int16_t> queue_;  // samples from queueStart_ on are still to be taken
    std::size_t queueStart_ = 0;
    std::uint64_t samplesTaken_ = 0;    // since the device opened
    std::uint64_t latestSoundEnd_ = 0;  // in the same count
    bool endAnnounced_ = true;
    // A stalled device must not hold the caller forever; without a device this is the sound's end.
    Clock::time_point giveUpAt_{};
};

}  // namespace vex
