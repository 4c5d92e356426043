// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "heard_cues.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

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

namespace {

// Wakes when a file in one folder is written to: the kernel reports every write (inotify).
class FolderWrites {
public:
    explicit FolderWrites(const std::filesystem::path& folder) : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (descriptor_ >= 0) {
            inotify_add_watch(descriptor_, folder.c_str(), IN_MODIFY);
        }
    }
    ~FolderWrites() { close(descriptor_); }
    FolderWrites(const FolderWrites&) = delete;
    FolderWrites& operator=(const FolderWrites&) = delete;

    // False when nothing was written before the deadline.
    bool wait(const QDeadlineTimer& deadline) const
    {
        pollfd watched{descriptor_, POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(deadline.remainingTime())) <= 0) {
            return false;
        }
        std::array<char, 4096> events{};
        while (read(descriptor_, events.data(), events.size()) > 0) {
        }
        return true;
    }

private:
    int descriptor_;
};

}  // namespace

SinkRecording::SinkRecording(const std::filesystem::path& file) : file_(QString::fromStdString(file.string()))
{
    const FolderWrites writes(file.parent_path());
    recorder_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder_.start("nice", {"-n", "-15", "parecord", "--device=@DEFAULT_MONITOR@", "--raw", "--format=s16le",
                             "--rate=48000", "--channels=2", file_});
    if (!recorder_.waitForStarted()) {
        qWarning("parecord did not start: %s", qUtf8Printable(recorder_.errorString()));
        return;
    }
    // The null sink plays silence while idle, so the first bytes mean recording has begun.
    const QDeadlineTimer deadline(5000);
    while (QFileInfo(file_).size() == 0 && writes.wait(deadline)) {
    }
}

QByteArray SinkRecording::stopOnceHeard(std::size_t bursts, std::chrono::milliseconds deadline)
{
    constexpr std::size_t kSilenceAfter = kHeardRate / 100;  // 10 ms
    constexpr std::size_t kFrameBytes = sizeof(std::int16_t) * kHeardChannels;
    const FolderWrites writes(std::filesystem::path(file_.toStdString()).parent_path());
    QFile recording(file_);
    QByteArray recorded;
    const auto heard = [&] {
        recorded += recording.readAll();
        const std::vector<HeardBurst> found = burstsIn(recorded);
        const std::size_t frames = static_cast<std::size_t>(recorded.size()) / kFrameBytes;
        return found.size() >= bursts && frames >= found.back().start + found.back().frames + kSilenceAfter;
    };
    const QDeadlineTimer timer(deadline);
    if (recording.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        while (!heard() && writes.wait(timer)) {
        }
    }
    return stop();
}

QByteArray SinkRecording::stop()
{
    recorder_.terminate();
    recorder_.waitForFinished();
    QFile recorded(file_);
    return recorded.open(QIODevice::ReadOnly) ? recorded.readAll() : QByteArray();
}

}  // namespace vex::test
