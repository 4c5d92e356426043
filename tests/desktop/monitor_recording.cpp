// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "monitor_recording.h"

#include <sys/resource.h>
#include <unistd.h>

#include <pulse/error.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "frame_pairing.h"
#include "stream_analysis.h"

namespace vex::test {

namespace {

constexpr std::size_t kFrameBytes = sizeof(std::int16_t) * kStreamChannels;
// 5 ms a read: the figure of each read is then at most that old.
constexpr std::size_t kFragmentFrames = framesOf(std::chrono::milliseconds(5));

double percentileOf(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

MonitorRecording::MonitorRecording() : loop_(pa_threaded_mainloop_new())
{
    pa_threaded_mainloop_lock(loop_);
    if (!connect()) {
        error_ = std::string("cannot record the sink's monitor: ") + pa_strerror(pa_context_errno(context_));
    }
    pa_threaded_mainloop_unlock(loop_);
}

bool MonitorRecording::connect()
{
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "vexhollow in-step harness");
    pa_context_set_state_callback(context_, &MonitorRecording::stateChanged, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(loop_) < 0) {
        return false;
    }
    while (PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) && pa_context_get_state(context_) != PA_CONTEXT_READY) {
        pa_threaded_mainloop_wait(loop_);
    }
    if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
        return false;
    }
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kStreamRate, static_cast<std::uint8_t>(kStreamChannels)};
    stream_ = pa_stream_new(context_, "the sink's monitor", &spec, nullptr);
    pa_stream_set_read_callback(stream_, &MonitorRecording::readable, this);
    const auto unset = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{unset, unset, unset, unset, static_cast<std::uint32_t>(kFragmentFrames * kFrameBytes)};
    return pa_stream_connect_record(stream_, "@DEFAULT_MONITOR@", &buffer,
                                    static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING |
                                                                   PA_STREAM_AUTO_TIMING_UPDATE |
                                                                   PA_STREAM_ADJUST_LATENCY)) == 0;
}

MonitorRecording::~MonitorRecording()
{
    pa_threaded_mainloop_stop(loop_);
    if (stream_ != nullptr) {
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    pa_threaded_mainloop_free(loop_);
}

void MonitorRecording::stateChanged(pa_context* /*context*/, void* self)
{
    pa_threaded_mainloop_signal(static_cast<MonitorRecording*>(self)->loop_, 0);
}

// On the server's thread, whenever a fragment has come.
void MonitorRecording::readable(pa_stream* stream, std::size_t /*bytes*/, void* self)
{
    // Above the priority of any load beside the run, as the sound tests' recorder, so that the
    // recording is not what fails; an ordinary user may not raise it and records as it is.
    static thread_local const bool raised = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -15) == 0;
    static_cast<void>(raised);
    auto& recording = *static_cast<MonitorRecording*>(self);
    const void* data = nullptr;
    std::size_t length = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &length) == 0 && length > 0) {
        const std::lock_guard lock(recording.mutex_);
        // A hole in the recording is silence, so that frames keep their times.
        recording.recorded_.append(data != nullptr
                                       ? QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(length))
                                       : QByteArray(static_cast<qsizetype>(length), '\0'));
        pa_stream_drop(stream);
    }
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream, &latency, &negative) != 0) {
        return;  // no timing figure yet
    }
    const double now = steadyMilliseconds();
    const double signedLatency = (negative != 0 ? -1.0 : 1.0) * static_cast<double>(latency) / 1000.0;
    const std::lock_guard lock(recording.mutex_);
    const std::size_t framesRead = static_cast<std::size_t>(recording.recorded_.size()) / kFrameBytes;
    recording.zeroes_.push_back({now, now - signedLatency - millisecondsOf(framesRead)});
}

std::optional<std::string> MonitorRecording::error() const
{
    if (error_) {
        return error_;
    }
    pa_threaded_mainloop_lock(loop_);
    const bool good = PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
    pa_threaded_mainloop_unlock(loop_);
    return good ? std::nullopt : std::optional<std::string>("the recording failed");
}

QByteArray MonitorRecording::from(std::size_t start) const
{
    const std::lock_guard lock(mutex_);
    return recorded_.mid(static_cast<qsizetype>(start * kFrameBytes));
}

std::size_t MonitorRecording::frames() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(recorded_.size()) / kFrameBytes;
}

std::vector<double> MonitorRecording::zeroesSince(double since) const
{
    const std::lock_guard lock(mutex_);
    std::vector<double> zeroes;
    for (const auto& [at, zero] : zeroes_) {
        if (at >= since) {
            zeroes.push_back(zero);
        }
    }
    // A stream's first latency figure stays until the server's first timing update and then
    // falls away read by read, for about a second; the later half is past that.
    zeroes.erase(zeroes.begin(), zeroes.begin() + static_cast<std::ptrdiff_t>(zeroes.size() / 2));
    return zeroes;
}

std::optional<double> MonitorRecording::zero(double since) const
{
    const std::vector<double> zeroes = zeroesSince(since);
    return zeroes.empty() ? std::nullopt : std::optional<double>(percentileOf(zeroes, 0.5));
}

double MonitorRecording::zeroSpread(double since) const
{
    const std::vector<double> zeroes = zeroesSince(since);
    return zeroes.empty() ? 0 : percentileOf(zeroes, 0.9) - percentileOf(zeroes, 0.1);
}

}  // namespace vex::test
