#include "audio_output.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "output_format.h"
#include "sdl_library.h"

namespace vex {

namespace {

// A sound that lasts far beyond its length means the device has stalled.
constexpr auto kStallAllowance = std::chrono::seconds(1);

// ALSA reports a missing sound card in many lines of its own; the one line below says enough.
void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

bool initAudio()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C must still end the program
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

}  // namespace

AudioOutput::~AudioOutput()
{
    waitUntilOpen();
    closeDevice();
}

void AudioOutput::open()
{
    if (opener_.joinable() || device_ != 0) {
        return;
    }
    opener_ = std::thread(&AudioOutput::openNow, this);
}

void AudioOutput::waitUntilOpen()
{
    if (opener_.joinable()) {
        opener_.join();
    }
}

void AudioOutput::openNow()
{
    // SDL's audio thread, started from this one, inherits its timer slack. Without a sound card
    // the dummy driver paces the sound by sleeping one period at a time, and the default slack
    // let each sleep end up to 50 us late: half a percent on a 10 ms period.
    prctl(PR_SET_TIMERSLACK, 1UL);
    openWithFallback();
    // SDL keeps per-thread data (the error text) that only its own threads free on their end.
    SDL_TLSCleanup();
}

void AudioOutput::openWithFallback()
{
    snd_lib_error_set_handler(silentAlsaError);
    if (initAudio() && openDevice()) {
        return;
    }
    if (!sdlLibraryLoaded()) {
        // Nothing decodes a cue either, so none has a length to keep.
        std::fprintf(stderr, "vexhollow: no sound (%s); the reels spin without the cues' pace\n", SDL_GetError());
        return;
    }
    std::fprintf(stderr, "vexhollow: no sound output (%s); the cues keep their timing in silence\n",
                 SDL_GetError());
    closeDevice();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!initAudio() || !openDevice()) {
        closeDevice();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

bool AudioOutput::openDevice()
{
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputFormat.frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(kOutputFormat.channels);
    wanted.samples = static_cast<Uint16>(kOutputFormat.periodFrames);
    wanted.callback = &AudioOutput::takeSamples;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants, so the cues are decoded
    // once into kOutputFormat and the period stays the one the gap-free hand-over relies on.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::closeDevice()
{
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::play(const std::vector<std::int16_t>& samples)
{
    waitUntilOpen();
    const auto lasts = std::chrono::duration_cast<Clock::duration>(kOutputFormat.durationOf(samples.size()));
    const std::lock_guard lock(mutex_);
    if (device_ == 0) {
        giveUpAt_ = Clock::now() + lasts;
        return;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queueStart_));
    queueStart_ = 0;
    queue_.insert(queue_.end(), samples.begin(), samples.end());
    latestSoundEnd_ = samplesTaken_ + queue_.size();
    giveUpAt_ = Clock::now() + 2 * lasts + kStallAllowance;
    endAnnounced_ = !playingLocked();
}

bool AudioOutput::playing() const
{
    const std::lock_guard lock(mutex_);
    return playingLocked();
}

bool AudioOutput::playingLocked() const
{
    if (Clock::now() >= giveUpAt_) {
        return false;
    }
    return device_ == 0 || latestSoundEnd_ > samplesTaken_ + kOutputFormat.periodSamples();
}

void AudioOutput::waitWhilePlaying(std::chrono::milliseconds atMost) const
{
    std::unique_lock lock(mutex_);
    ended_.wait_until(lock, std::min(Clock::now() + atMost, giveUpAt_), [this] { return !playingLocked(); });
}

// Runs on SDL's audio thread whenever the device wants `length` more bytes.
void AudioOutput::takeSamples(void* self, std::uint8_t* stream, int length)
{
    auto& output = *static_cast<AudioOutput*>(self);
    const std::size_t wanted = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    const std::lock_guard lock(output.mutex_);
    const std::size_t count = std::min(wanted, output.queue_.size() - output.queueStart_);
    if (count > 0) {
        std::memcpy(stream, output.queue_.data() + output.queueStart_, count * sizeof(std::int16_t));
    }
    std::memset(stream + count * sizeof(std::int16_t), 0, (wanted - count) * sizeof(std::int16_t));
    output.queueStart_ += count;
    output.samplesTaken_ += count;
    if (!output.endAnnounced_ && !output.playingLocked()) {
        output.endAnnounced_ = true;
        output.ended_.notify_all();
    }
}

}  // namespace vex
