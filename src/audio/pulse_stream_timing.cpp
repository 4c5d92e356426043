// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "pulse_stream_timing.h"

#include <dlfcn.h>
#include <pulse/stream.h>

#include <atomic>
#include <ctime>

namespace vex {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kAskEvery = std::chrono::milliseconds(100);

// The client library's own functions, found in the copy SDL has loaded.
struct PulseFunctions {
    decltype(&::pa_stream_connect_playback) connectPlayback = nullptr;
    decltype(&::pa_stream_get_timing_info) timingInfo = nullptr;
    decltype(&::pa_stream_update_timing_info) updateTimingInfo = nullptr;
    decltype(&::pa_operation_unref) unrefOperation = nullptr;
};

const PulseFunctions& pulse()
{
    static const PulseFunctions functions = [] {
        PulseFunctions found;
        // Loaded already when SDL calls in; kept loaded for the rest of the run.
        void* const library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr) {
            return found;
        }
        found.connectPlayback =
            reinterpret_cast<decltype(found.connectPlayback)>(dlsym(library, "pa_stream_connect_playback"));
        found.timingInfo = reinterpret_cast<decltype(found.timingInfo)>(dlsym(library, "pa_stream_get_timing_info"));
        found.updateTimingInfo =
            reinterpret_cast<decltype(found.updateTimingInfo)>(dlsym(library, "pa_stream_update_timing_info"));
        found.unrefOperation = reinterpret_cast<decltype(found.unrefOperation)>(dlsym(library, "pa_operation_unref"));
        return found;
    }();
    return functions;
}

std::atomic<pa_stream*> latestStream{nullptr};
// Touched only on the stream's own thread.
Clock::time_point lastAsked{};
timeval lastStamp{};

std::chrono::microseconds sinceEpoch(const timeval& time)
{
    return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
}

}  // namespace

std::optional<ServerTiming> serverTimingOfLatestStream()
{
    pa_stream* const stream = latestStream.load();
    const PulseFunctions& functions = pulse();
    if (stream == nullptr || functions.timingInfo == nullptr || functions.updateTimingInfo == nullptr ||
        functions.unrefOperation == nullptr) {
        return std::nullopt;
    }
    const Clock::time_point now = Clock::now();
    if (now - lastAsked >= kAskEvery) {
        lastAsked = now;
        if (pa_operation* const asked = functions.updateTimingInfo(stream, nullptr, nullptr)) {
            functions.unrefOperation(asked);
        }
    }
    const pa_timing_info* const info = functions.timingInfo(stream);
    if (info == nullptr || info->playing == 0 || info->read_index_corrupt != 0 || info->write_index_corrupt != 0) {
        return std::nullopt;
    }
    // The figures are stamped by the system clock, which may be set at any time; only their age
    // is taken from it.
    timespec wallNow{};
    clock_gettime(CLOCK_REALTIME, &wallNow);
    const auto wallNowSinceEpoch = std::chrono::seconds(wallNow.tv_sec) + std::chrono::nanoseconds(wallNow.tv_nsec);
    const auto age = std::chrono::duration_cast<Clock::duration>(wallNowSinceEpoch - sinceEpoch(info->timestamp));
    const bool fresh = info->timestamp.tv_sec != lastStamp.tv_sec || info->timestamp.tv_usec != lastStamp.tv_usec;
    lastStamp = info->timestamp;
    return ServerTiming{info->read_index, info->write_index,
                        now - age + std::chrono::microseconds(static_cast<std::int64_t>(info->sink_usec)), fresh};
}

void forgetLatestStream() { latestStream.store(nullptr); }

}  // namespace vex

// SDL's PulseAudio driver calls this in place of the library's own (the program exports it,
// src/audio/CMakeLists.txt): the one way to learn of the stream SDL opens.
extern "C" int pa_stream_connect_playback(pa_stream* stream, const char* device, const pa_buffer_attr* attributes,
                                          pa_stream_flags_t flags, const pa_cvolume* volume, pa_stream* syncWith)
{
    const auto connect = vex::pulse().connectPlayback;
    if (connect == nullptr) {
        return -PA_ERR_NOTSUPPORTED;
    }
    vex::latestStream.store(stream);
    return connect(stream, device, attributes, flags, volume, syncWith);
}
