// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "audio_output.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "output_format.h"
#include "pulse_stream_timing.h"
#include "sdl_library.h"

namespace vex {

namespace {

// A sound that lasts far beyond its length means the device has stalled.
constexpr auto kStallAllowance = std::chrono::seconds(1);

// Every call of the wait hook wakes the interface thread, and what a play costs grows with the
// wake-ups. Every 50 ms still repaints an uncovered window 20 times a second and answers the
// window manager's pings, which wait seconds.
constexpr std::chrono::milliseconds kHookInterval{50};
// Without a hook the wait still wakes now and then; a stalled sound ends by itself.
constexpr std::chrono::milliseconds kQuietInterval{500};

// SDL's PipeWire driver hands the server one buffer of the device's period at a time, and is
// asked for the next only once the server has taken the one before: the buffer is the stream's
// whole reserve, and the server plays it in periods of the next power of two below it (256 frames
// for 480). A buffer of 2048 frames, 42.7 ms and PipeWire's largest period by default, leaves
// the client library's thread a whole period to answer when it is woken late.
constexpr int kPipeWirePeriodFrames = 2048;

// ALSA reports a missing sound card in many lines of its own; the one line below says enough.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Reached through the ALSA library that SDL's ALSA driver has loaded, if it has: the program
// neither links nor loads ALSA itself.
void silenceAlsa()
{
    void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (alsa == nullptr) {
        return;
    }
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto* setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(&ignoreAlsaError);
    }
    dlclose(alsa);
}

// What SDL and the sound server are told before the device opens. The PulseAudio client library
// reads its part from the environment; a value the player set there stays.
void describeTheStream()
{
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kSoundApplicationName);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kSoundStreamName);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, kSoundStreamRole);
    // SDL's PulseAudio driver passes on no role and no icon, its PipeWire driver no icon.
    setenv("PULSE_PROP_media.role", kSoundStreamRole, 0);
    setenv("PULSE_PROP_application.icon_name", kSoundIconName, 0);
    setenv("PIPEWIRE_PROPS", (std::string("{ application.icon_name = ") + kSoundIconName + " }").c_str(), 0);
}

// The socket of the PulseAudio server the client library meets: PULSE_SERVER's, else the one in
// the user's runtime folder; empty for a server reached over the network.
std::string pulseSocket()
{
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') {
        std::string address = server;
        if (address.starts_with("unix:")) {
            address.erase(0, std::strlen("unix:"));
        }
        return address.starts_with('/') ? address : std::string();
    }
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr ? std::string(runtime) + "/pulse/native" : std::string();
}

// Whether that server is PipeWire's pipewire-pulse. It, like PulseAudio itself, writes its process
// number beside its socket; the server's name is otherwise known only to the client library.
bool pulseServerIsPipeWire()
{
    const std::string socket = pulseSocket();
    if (socket.empty()) {
        return false;
    }
    std::ifstream pidFile(socket.substr(0, socket.rfind('/') + 1) + "pid");
    long pid = 0;
    if (!(pidFile >> pid)) {
        return false;
    }
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string program;
    return std::getline(comm, program) && program == "pipewire-pulse";
}

// How much sound SDL's PulseAudio driver asks the server to hold (PULSE_LATENCY_MSEC, which the
// client library reads when the stream opens; a value the player set stays). SDL asks for a
// single period, which runs dry whenever the audio thread is woken late, and a cue is heard
// broken. 80 ms, eight periods, leave it room; PulseAudio asks for a quarter of it at a time.
// pipewire-pulse turns the request into the period its whole graph runs in (512 frames for
// 80 ms), and a graph of short periods now and then misses a period's turn, which is heard as
// silence within a snap, with Debian's own players too. 126 ms is the least that gives
// PipeWire's largest period by default, kPipeWirePeriodFrames.
const char* pulseLatencyMilliseconds(bool pipeWirePulse) { return pipeWirePulse ? "126" : "80"; }

// The most a device that SDL fills `bufferFrames` at a time takes in one go, when the server asks
// for `askedFrames` at once: SDL fills whole buffers until the request is met.
std::size_t largestTakeFrames(std::size_t bufferFrames, std::size_t askedFrames)
{
    return (std::max(bufferFrames, askedFrames) + bufferFrames - 1) / bufferFrames * bufferFrames;
}

// Whether the stream's figures may be read on the thread that asks for sound: SDL 2.26's
// PulseAudio driver runs the client library's loop there; from 2.28 on it runs a loop thread
// of its own, and the figures would have to be read under that loop's lock.
bool serverTimingReadable(std::string_view driver)
{
    SDL_version version{};
    SDL_GetVersion(&version);
    return driver == "pulseaudio" && version.major == 2 && version.minor < 28;
}

std::chrono::nanoseconds durationOfSamples(std::int64_t samples)
{
    const std::int64_t perSecond = std::int64_t{kOutputFormat.frequency} * kOutputFormat.channels;
    return std::chrono::nanoseconds(samples * 1'000'000'000 / perSecond);
}

bool initAudio()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C must still end the program
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    silenceAlsa();
    return true;
}

}  // namespace

AudioOutput::~AudioOutput() { closeDevice(); }

void AudioOutput::open()
{
    if (openCalled_) {
        return;
    }
    openCalled_ = true;
    // SDL's audio thread, started from this one, inherits its timer slack. Without a sound card
    // the dummy driver paces the sound by sleeping one period at a time, and the default slack of
    // 50 us lets each sleep end late by up to half a percent of a 10 ms period.
    const int ownSlack = prctl(PR_GET_TIMERSLACK);
    prctl(PR_SET_TIMERSLACK, 1UL);
    openWithFallback();
    if (ownSlack > 0) {
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(ownSlack));
    }
}

void AudioOutput::openWithFallback()
{
    if (!sdlLibraryLoaded()) {
        // Nothing decodes a cue either, so none has a length to keep.
        std::fprintf(stderr, "vexhollow: no sound (%s); the reels spin without the cues' pace\n", SDL_GetError());
        return;
    }
    describeTheStream();
    if (initAudio() && openDevice()) {
        return;
    }
    std::fprintf(stderr, "vexhollow: no sound output (%s); the cues keep their timing in silence\n", SDL_GetError());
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
    const char* const driverName = SDL_GetCurrentAudioDriver();
    const std::string_view driver = driverName != nullptr ? driverName : "";
    wanted.samples = static_cast<Uint16>(driver == "pipewire" ? kPipeWirePeriodFrames : kOutputFormat.periodFrames);
    // How much the server asks for at once: a period of the device, except through
    // pipewire-pulse, which asks for a period of its graph at each turn.
    std::size_t askedFrames = 0;
    if (driver == "pulseaudio") {
        const bool pipeWirePulse = pulseServerIsPipeWire();
        setenv("PULSE_LATENCY_MSEC", pulseLatencyMilliseconds(pipeWirePulse), 0);
        askedFrames = pipeWirePulse ? kPipeWirePeriodFrames : 0;
    }
    wanted.callback = &AudioOutput::takeSamples;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants, so the cues are decoded
    // once into kOutputFormat. The buffer SDL settles on sets the hand-over below.
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        return false;
    }
    {
        const std::lock_guard lock(mutex_);
        device_ = device;
        // The next sound is due before the request after the one that leaves less than the device
        // takes at once.
        const std::size_t takenAtOnce = largestTakeFrames(obtained.samples, askedFrames);
        handOverSamples_ = std::max(kHandOverPeriods * kOutputFormat.periodSamples(),
                                    takenAtOnce * static_cast<std::size_t>(kOutputFormat.channels));
        serverTimed_ = serverTimingReadable(driver);
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioOutput::closeDevice()
{
    if (!openCalled_) {
        return;
    }
    std::uint32_t device = 0;
    {
        const std::lock_guard lock(mutex_);
        std::swap(device, device_);
    }
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        forgetLatestStream();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

void AudioOutput::play(const std::vector<std::int16_t>& samples)
{
    open();
    const std::uint64_t start = queue(samples);
    for (Change& change : changes_) {
        if (!change.heardFrom) {
            change.heardFrom = start;
        }
    }
    serve(Until::HandedOver);
}

void AudioOutput::whenHeard(Heard at, std::function<void()> change)
{
    std::optional<std::uint64_t> heardFrom;
    {
        const std::lock_guard lock(mutex_);
        if (device_ == 0) {
            // No clock to wait on: nothing is held.
            heardFrom = 0;
        } else if (at == Heard::AfterSoundSoFar) {
            heardFrom = latestSoundEnd_;
        }
    }
    changes_.push_back({std::move(change), heardFrom});
    runDueChanges();
}

void AudioOutput::catchUp()
{
    std::uint64_t end = 0;
    {
        const std::lock_guard lock(mutex_);
        end = latestSoundEnd_;
    }
    for (Change& change : changes_) {
        if (!change.heardFrom) {
            change.heardFrom = end;
        }
    }
    serve(Until::CaughtUp);
}

void AudioOutput::serve(Until until)
{
    const auto hookInterval = waitHook_ ? kHookInterval : kQuietInterval;
    Clock::time_point nextHook = Clock::now() + hookInterval;
    for (;;) {
        runDueChanges();
        const bool done = until == Until::HandedOver ? !playing() : changes_.empty();
        if (done) {
            return;
        }
        Clock::time_point wakeAt = nextHook;
        if (const auto due = nextChangeDue()) {
            wakeAt = std::min(wakeAt, *due);
        }
        {
            std::unique_lock lock(mutex_);
            if (until == Until::HandedOver) {
                // The audio thread's word that the sound has reached the hand-over point wakes it.
                ended_.wait_until(lock, std::min(wakeAt, giveUpAt_), [this] { return !playingLocked(); });
            } else {
                ended_.wait_until(lock, wakeAt, [] { return false; });
            }
        }
        if (Clock::now() >= nextHook) {
            nextHook = Clock::now() + hookInterval;
            if (waitHook_) {
                waitHook_();
            }
        }
    }
}

void AudioOutput::runDueChanges()
{
    while (!changes_.empty()) {
        const auto due = nextChangeDue();
        if (!due || *due > Clock::now()) {
            return;
        }
        // Popped first: a change may itself hand over a change.
        const std::function<void()> run = std::move(changes_.front().run);
        changes_.pop_front();
        run();
    }
}

std::optional<AudioOutput::Clock::time_point> AudioOutput::nextChangeDue() const
{
    if (changes_.empty() || !changes_.front().heardFrom) {
        return std::nullopt;
    }
    const std::lock_guard lock(mutex_);
    return heardAtLocked(*changes_.front().heardFrom);
}

AudioOutput::Clock::time_point AudioOutput::heardAtLocked(std::uint64_t position) const
{
    if (device_ == 0 || !heard_) {
        return Clock::now();
    }
    const auto ahead = static_cast<std::int64_t>(position) - heard_->position;
    return heard_->at + std::chrono::duration_cast<Clock::duration>(durationOfSamples(ahead));
}

std::uint64_t AudioOutput::queue(const std::vector<std::int16_t>& samples)
{
    const auto lasts = std::chrono::duration_cast<Clock::duration>(kOutputFormat.durationOf(samples.size()));
    const std::lock_guard lock(mutex_);
    if (device_ == 0) {
        giveUpAt_ = Clock::now() + lasts;
        return 0;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queueStart_));
    queueStart_ = 0;
    // The device takes what is queued before anything else, so the sound starts right after it.
    const std::uint64_t start = streamSamples_ + queue_.size();
    queue_.insert(queue_.end(), samples.begin(), samples.end());
    latestSoundEnd_ = start + samples.size();
    giveUpAt_ = Clock::now() + 2 * lasts + kStallAllowance;
    endAnnounced_ = !playingLocked();
    return start;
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
    return device_ == 0 || latestSoundEnd_ > streamSamples_ + handOverSamples_;
}

// Runs on SDL's audio thread whenever the device wants `length` more bytes.
void AudioOutput::takeSamples(void* self, std::uint8_t* stream, int length)
{
    // The thread that asks is SDL's own audio thread, which SDL raises to the priority it keeps
    // for time-critical work, or, with SDL's PipeWire driver, the client library's loop thread,
    // left at the priority of every other program: beside a busy program it is woken after the
    // server's next period has gone out, and a snap is heard broken. Either is raised, once.
    static thread_local bool raised = false;
    if (!raised) {
        raised = true;
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
    }
    auto& output = *static_cast<AudioOutput*>(self);
    const std::size_t wanted = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    const auto now = Clock::now();
    const std::lock_guard lock(output.mutex_);
    output.noteWhereHeardLocked(now);
    const std::size_t count = std::min(wanted, output.queue_.size() - output.queueStart_);
    if (count > 0) {
        std::memcpy(stream, output.queue_.data() + output.queueStart_, count * sizeof(std::int16_t));
    }
    std::memset(stream + count * sizeof(std::int16_t), 0, (wanted - count) * sizeof(std::int16_t));
    output.queueStart_ += count;
    output.streamSamples_ += wanted;
    if (!output.endAnnounced_ && !output.playingLocked()) {
        output.endAnnounced_ = true;
        output.ended_.notify_all();
    }
}

// The buffer the device asks for now starts at streamSamples_.
void AudioOutput::noteWhereHeardLocked(Clock::time_point now)
{
    if (serverTimed_) {
        if (const auto timing = serverTimingOfLatestStream(); timing && timing->fresh) {
            // The stream may have begun with silence that SDL wrote before the first request.
            constexpr std::int64_t kBytesPerSample = sizeof(std::int16_t);
            const std::int64_t before =
                timing->writeBytes / kBytesPerSample - static_cast<std::int64_t>(streamSamples_);
            const auto origin = timing->readHeardAt - durationOfSamples(timing->readBytes / kBytesPerSample - before);
            serverOrigins_.add(origin.time_since_epoch().count());
            heard_ = HeardPoint{0, Clock::time_point(Clock::duration(serverOrigins_.median()))};
        }
        // Until the server first answers, as for any other driver.
        if (!serverOrigins_.empty()) {
            return;
        }
    }
    heard_ = HeardPoint{static_cast<std::int64_t>(streamSamples_), now};
}

}  // namespace vex
