// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "heard_cues.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "stream_analysis.h"
#include "wave_writer.h"

namespace vex::test {

QByteArray burstWave(int soundMs, int pauseMs, std::int16_t level)
{
    const auto frames = [](int milliseconds) {
        return static_cast<qsizetype>(framesOf(std::chrono::milliseconds(milliseconds)));
    };
    // The cast keeps the bits of a negative level; repeating the sample per channel makes one
    // whole frame, the unit of both sound and silence.
    const QByteArray frame = littleEndian(static_cast<std::uint16_t>(level), 2).repeated(kStreamChannels);
    const QByteArray silence(frames(pauseMs) * frame.size(), '\0');
    return waveFile({.channels = kStreamChannels, .rate = kStreamRate}, frame.repeated(frames(soundMs)) + silence);
}

namespace {

// Wakes when a file in one folder is written to: the kernel reports every write (inotify).
class FolderWrites {
public:
    // The watch begins on construction, so a caller that makes it before checking a file finds any
    // write made in between still queued for wait(). Without a working inotify the descriptor is
    // negative, poll() ignores it and wait() runs to its deadline.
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
        // Emptying the queue makes the next wait sleep until a new write. The descriptor is
        // non-blocking, so the last read fails instead of hanging.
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
    // Raw output has no header, so a byte offset in the file divides straight into frames.
    recorder_.start("nice", {"-n", "-15", "parecord", "--device=@DEFAULT_MONITOR@", "--raw", "--format=s16le",
                             "--rate=48000", "--channels=2", file_});
    if (!recorder_.waitForStarted()) {
        qWarning("parecord did not start: %s", qUtf8Printable(recorder_.errorString()));
        return;
    }
    // The null sink plays silence while idle, so the first bytes mean recording has begun.
    const QDeadlineTimer deadline(5000);
    // A write to another file in the folder also ends a wait, so the size is asked for afresh each
    // time.
    while (QFileInfo(file_).size() == 0 && writes.wait(deadline)) {
    }
}

namespace {

constexpr std::size_t kFrameBytes = sizeof(std::int16_t) * kStreamChannels;

}  // namespace

QByteArray SinkRecording::stopOnceHeard(std::size_t bursts, std::chrono::milliseconds deadline)
{
    // The partial result is dropped, since stop() rereads the file from its start.
    heardFrom(0, bursts, std::chrono::milliseconds(10), deadline);
    return stop();
}

std::size_t SinkRecording::framesSoFar() const
{
    return static_cast<std::size_t>(QFileInfo(file_).size()) / kFrameBytes;
}

QByteArray SinkRecording::heardFrom(std::size_t start, std::size_t bursts, std::chrono::milliseconds silenceAfter,
                                    std::chrono::milliseconds deadline) const
{
    const std::size_t silenceFrames = framesOf(silenceAfter);
    const FolderWrites writes(std::filesystem::path(file_.toStdString()).parent_path());
    QFile recording(file_);
    QByteArray recorded;
    // Each call reads only the bytes added since the last one but searches all of them again, as a
    // burst may have been cut short before. Frames count from `start`: at 48000 a second, 10 ms of
    // silence is 480 frames, so a last burst ending at frame 4800 needs 5280 recorded.
    const auto heard = [&] {
        recorded += recording.readAll();
        const std::vector<Burst> found = burstsIn(recorded);
        const std::size_t frames = static_cast<std::size_t>(recorded.size()) / kFrameBytes;
        return found.size() >= bursts && frames >= found.back().end() + silenceFrames;
    };
    const QDeadlineTimer timer(deadline);
    // With two 16-bit channels a frame is 4 bytes, so frame 100 starts at byte 400.
    if (recording.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
        recording.seek(static_cast<qint64>(start * kFrameBytes))) {
        while (!heard() && writes.wait(timer)) {
        }
    }
    return recorded;
}

QByteArray SinkRecording::stop()
{
    recorder_.terminate();
    // Waits for the recorder to exit before the file is read, so that its last writes are
    // included.
    recorder_.waitForFinished();
    QFile recorded(file_);
    return recorded.open(QIODevice::ReadOnly) ? recorded.readAll() : QByteArray();
}

}  // namespace vex::test
