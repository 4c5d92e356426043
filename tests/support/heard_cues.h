// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>

// Cues made to be found again in what a sound server played: each a burst at a steady level of
// its own, followed by silence; and a recording of the server's sink, a stream that
// stream_analysis.h reads. For the tests and the benchmarks alike.
namespace vex::test {

// `soundMs` at a steady `level`, then `pauseMs` of silence, in the stream's format.
QByteArray burstWave(int soundMs, int pauseMs, std::int16_t level);

// Records what the sound server's sink plays (PULSE_SERVER names the server) into `file`, from
// construction until it stops. Above the priority of any load beside it, so that the recording
// is not what fails.
class SinkRecording {
public:
    explicit SinkRecording(const std::filesystem::path& file);

    // Stops at once.
    QByteArray stop();
    // Stops once the recording holds `bursts` bursts and silence after the last, so that what the
    // output still held has been played; or at the deadline, with what it holds by then.
    QByteArray stopOnceHeard(std::size_t bursts, std::chrono::milliseconds deadline = std::chrono::seconds(5));

    // The frames recorded so far: where a part of the recording that starts now begins.
    std::size_t framesSoFar() const;
    // The recording from frame `start` on, once it holds `bursts` bursts and `silenceAfter` of
    // silence after the last; or at the deadline, what it holds by then. The recording goes on.
    QByteArray heardFrom(std::size_t start, std::size_t bursts,
                         std::chrono::milliseconds silenceAfter = std::chrono::milliseconds(10),
                         std::chrono::milliseconds deadline = std::chrono::seconds(5)) const;

private:
    QString file_;
    QProcess recorder_;
};

}  // namespace vex::test
