// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <vector>

// What a played stream holds: its bursts of sound, the gaps of silence between them, and the
// span they cover. A stream is what the game's output plays and what a recording of the
// sound server's sink holds: 48 kHz stereo, signed 16-bit little-endian samples, interleaved.
// For the tests and the benchmarks alike.
namespace vex::test {

inline constexpr int kStreamRate = 48000;
inline constexpr std::size_t kStreamChannels = 2;

constexpr std::size_t framesOf(std::chrono::milliseconds duration)
{
    return static_cast<std::size_t>(duration.count()) * (kStreamRate / 1000);
}
double millisecondsOf(std::size_t frames);

// A run of frames in which a sample of either channel goes beyond the threshold it was found with.
struct Burst {
    std::size_t start = 0;   // frame of the stream
    std::size_t frames = 0;  // how long it sounds
    int level = 0;           // the largest magnitude of a sample in it

    std::size_t end() const { return start + frames; }
    bool operator==(const Burst&) const = default;
};

// Every burst of the stream, in order: each run of frames holding a sample whose magnitude exceeds
// `threshold`. With a threshold of 0 every frame that is not silence sounds. A trailing part of a
// frame is no frame. The gaps in a stream are its bursts less one.
std::vector<Burst> burstsIn(const QByteArray& stream, int threshold = 100);

// Bursts that follow each other closely, such as the snaps of one play: Passage{burstsIn(stream)}.
struct Passage {
    std::vector<Burst> bursts;  // at least one, in order

    // From the first burst's start to the last one's end.
    std::size_t spanFrames() const;
    // From the first burst's start to the last one's start: the span of a cadence of cues that
    // each end in silence of their own.
    std::size_t startsSpanFrames() const;
    // The silences between one burst and the next; 0 for a single burst.
    std::size_t gaps() const;
    std::size_t longestGapFrames() const;
    // From one burst's start to the next's, the longest; 0 for a single burst.
    std::size_t longestStartToStartFrames() const;
};

}  // namespace vex::test
