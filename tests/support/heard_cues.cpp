// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "heard_cues.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "wave_writer.h"

namespace vex::test {

QByteArray burstWave(int soundMs, int pauseMs, std::int16_t level)
{
    const auto frames = [](int milliseconds) { return static_cast<qsizetype>(kHeardRate / 1000 * milliseconds); };
    const QByteArray frame = (littleEndian(static_cast<std::uint16_t>(level), 2)).repeated(kHeardChannels);
    const QByteArray silence(frames(pauseMs) * frame.size(), '\0');
    return waveFile({.channels = kHeardChannels, .rate = kHeardRate}, frame.repeated(frames(soundMs)) + silence);
}

std::vector<HeardBurst> burstsIn(const QByteArray& recording, int threshold)
{
    const auto* samples = reinterpret_cast<const std::int16_t*>(recording.constData());
    const std::size_t frames = static_cast<std::size_t>(recording.size()) / (sizeof(std::int16_t) * kHeardChannels);
    std::vector<HeardBurst> bursts;
    bool inBurst = false;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int loudest = 0;
        for (std::size_t channel = 0; channel < kHeardChannels; ++channel) {
            loudest = std::max(loudest, std::abs(int{samples[frame * kHeardChannels + channel]}));
        }
        if (loudest <= threshold) {
            inBurst = false;
            continue;
        }
        if (!inBurst) {
            bursts.push_back({frame, 0, 0});
            inBurst = true;
        }
        ++bursts.back().frames;
        bursts.back().level = std::max(bursts.back().level, loudest);
    }
    return bursts;
}

double millisecondsOf(std::size_t frames) { return 1000.0 * static_cast<double>(frames) / kHeardRate; }

SinkRecording::SinkRecording(const std::filesystem::path& file) : file_(QString::fromStdString(file.string()))
{
    recorder_.start("nice", {"-n", "-15", "parecord", "--device=@DEFAULT_MONITOR@", "--raw", "--format=s16le",
                             "--rate=48000", "--channels=2", file_});
    if (!recorder_.waitForStarted()) {
        qWarning("parecord did not start: %s", qUtf8Printable(recorder_.errorString()));
        return;
    }
    // The null sink plays silence while idle, so a growing file means recording has begun.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (QFileInfo(file_).size() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

QByteArray SinkRecording::stop()
{
    recorder_.terminate();
    recorder_.waitForFinished();
    QFile recorded(file_);
    return recorded.open(QIODevice::ReadOnly) ? recorded.readAll() : QByteArray();
}

}  // namespace vex::test
