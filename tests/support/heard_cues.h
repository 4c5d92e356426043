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
#include <vector>

// Cues made to be found again in what a sound server played: each a burst at a steady level of
// its own, followed by silence; a recording of the server's sink; and the bursts found in it.
// For the tests and the benchmarks alike.
namespace vex::test {

inline constexpr int kHeardRate = 48000;
inline constexpr std::uint16_t kHeardChannels = 2;

// `soundMs` at a steady `level`, then `pauseMs` of silence, 48 kHz stereo 16-bit.
QByteArray burstWave(int soundMs, int pauseMs, std::int16_t level);

struct HeardBurst {
    std::size_t start;   // frame of the recording
    std::size_t frames;  // how long it sounded
    int level;           // the largest sample in it
};

// Every run of frames with a sample above `threshold`, in order.
std::vector<HeardBurst> burstsIn(const QByteArray& recording, int threshold = 100);

double millisecondsOf(std::size_t frames);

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

private:
    QString file_;
    QProcess recorder_;
};

}  // namespace vex::test
