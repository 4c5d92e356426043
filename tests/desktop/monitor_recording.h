// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the sink of the sound server PULSE_SERVER names plays, recorded from its monitor with a
// short fragment, so that each frame of the recording has its time on the steady clock: the
// recording's own latency figure says how long ago the frame last read was played, or, as a
// monitor's data comes before the sink plays it, how long until it is.
namespace vex::test {

class MonitorRecording {
public:
    // Starts recording on a thread of its own; error() says why when it could not, or why it
    // stopped.
    MonitorRecording();
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    std::optional<std::string> error() const;
    // The stream recorded so far (see stream_analysis.h), from frame `start` on.
    QByteArray from(std::size_t start) const;
    std::size_t frames() const;
    // The steady-clock milliseconds at which frame 0 was played, by the later half of the
    // figures that came from `since` on (the sink's latency, and so its monitor's, settles once
    // the streams that will play have connected); nullopt when none came.
    std::optional<double> zero(double since) const;
    // How far those figures spread, 10th to 90th percentile, in ms.
    double zeroSpread(double since) const;

private:
    bool connect();
    std::vector<double> zeroesSince(double since) const;
    static void readable(pa_stream* stream, std::size_t bytes, void* self);
    static void stateChanged(pa_context* context, void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    mutable std::mutex mutex_;
    QByteArray recorded_;
    // One per read: when it was made, and when frame 0 was played by its figures.
    std::vector<std::pair<double, double>> zeroes_;
    std::optional<std::string> error_;
};

}  // namespace vex::test
