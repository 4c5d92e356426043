// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "machine/ports.h"
#include "recent_median.h"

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
//
// It is also the sound's clock (SoundClock): it knows when each sample of its stream is heard,
// from the sound server's own timing of the stream through SDL's PulseAudio driver (which
// pipewire-pulse serves too); through any other driver a sample counts as heard when the device
// takes it, which SDL's PipeWire driver does as PipeWire plays it. Without a device, a change is
// never held.
class AudioOutput final : public SoundClock {
public:
    // How early the next sound is asked for, in device periods (see kOutputFormat): the interface
    // thread then has 10 to 20 ms to hand it over, however the device's requests bunch up, and a
    // thread woken late on a busy desktop still hands over in time. Or what the device takes at
    // once when that is more (42.7 ms through SDL's PipeWire driver, 50 ms through
    // pipewire-pulse). The picture does not follow the hand-over but the sound's clock.
    static constexpr std::size_t kHandOverPeriods = 2;

    AudioOutput() = default;
    ~AudioOutput() override;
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
    // While it waits, it runs the changes given to whenHeard as they fall due.
    void play(const std::vector<std::int16_t>& samples);

    void whenHeard(Heard at, std::function<void()> change) override;
    void catchUp() override;

private:
    using Clock = std::chrono::steady_clock;

    // A change for the picture, due when the stream's sample `heardFrom` is heard; a change
    // that waits for the next sound has none until that sound is queued.
    struct Change {
        std::function<void()> run;
        std::optional<std::uint64_t> heardFrom;
    };
    // Where the stream was heard, or will be: one point fixes every other, since the device
    // plays the stream at its rate.
    struct HeardPoint {
        std::int64_t position;  // a sample of the stream
        Clock::time_point at;
    };
    enum class Until { HandedOver, CaughtUp };

    // Returns where the sound starts in the stream.
    std::uint64_t queue(const std::vector<std::int16_t>& samples);
    // Runs the changes as they fall due, and the wait hook, until the sound has been handed over
    // or until every change has run.
    void serve(Until until);
    // Runs the changes due by now, in order.
    void runDueChanges();
    std::optional<Clock::time_point> nextChangeDue() const;
    Clock::time_point heardAtLocked(std::uint64_t position) const;
    bool playing() const;
    static void takeSamples(void* self, std::uint8_t* stream, int length);
    void noteWhereHeardLocked(Clock::time_point now);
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
    std::uint64_t streamSamples_ = 0;   // handed to the device since it opened, silence included
    std::uint64_t latestSoundEnd_ = 0;  // in the same count
    std::optional<HeardPoint> heard_;   // none before the device first asks
    // The server's own timing is read, through SDL's PulseAudio driver.
    bool serverTimed_ = false;
    // When the stream's first sample is heard, by each of the server's recent answers: each
    // fixes it only to within the block the server last read, up to 100 ms at 250 ms held.
    RecentMedian serverOrigins_;
    // How many samples before its end a sound hands over, set when the device opens:
    // kHandOverPeriods periods, or what the device takes at once when that is more.
    std::size_t handOverSamples_ = 0;
    bool endAnnounced_ = true;
    // A stalled device must not hold the caller forever; without a device this is the sound's end.
    Clock::time_point giveUpAt_{};

    std::deque<Change> changes_;  // the calling thread's alone
};

}  // namespace vex
