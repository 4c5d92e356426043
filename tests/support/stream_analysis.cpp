// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "stream_analysis.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vex::test {

// Reduces raw sample bytes to bursts of sound and measures the distances between them. burstsIn
// makes one pass over the frames, taking the louder channel of each; a Passage then works on the
// resulting list alone. Positions and lengths are counted in frames, and millisecondsOf turns them
// into time.
double millisecondsOf(std::size_t frames) { return 1000.0 * static_cast<double>(frames) / kStreamRate; }

namespace {

constexpr std::size_t kSampleBytes = sizeof(std::int16_t);

// The magnitude of the sample at `offset`, read little-endian whatever the host's order.
int magnitudeAt(const QByteArray& stream, std::size_t offset)
{
    const auto low = static_cast<std::uint8_t>(stream[static_cast<qsizetype>(offset)]);
    const auto high = static_cast<std::uint8_t>(stream[static_cast<qsizetype>(offset + 1)]);
    // The 16-bit cast restores the sign and the widening to int comes before abs, so bytes 00 80
    // (-32768) give 32768, which a 16-bit value could not hold.
    return std::abs(int{static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8))});
}

}  // namespace

std::vector<Burst> burstsIn(const QByteArray& stream, int threshold)
{
    constexpr std::size_t kFrameBytes = kSampleBytes * kStreamChannels;
    const std::size_t frames = static_cast<std::size_t>(stream.size()) / kFrameBytes;
    std::vector<Burst> bursts;
    bool inBurst = false;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int loudest = 0;
        for (std::size_t channel = 0; channel < kStreamChannels; ++channel) {
            loudest = std::max(loudest, magnitudeAt(stream, frame * kFrameBytes + channel * kSampleBytes));
        }
        if (loudest <= threshold) {
            inBurst = false;
            continue;
        }
        if (!inBurst) {
            // Length and level start at zero because the lines below count this first frame as
            // well.
            bursts.push_back({frame, 0, 0});
            inBurst = true;
        }
        ++bursts.back().frames;
        bursts.back().level = std::max(bursts.back().level, loudest);
    }
    return bursts;
}

// Needs at least one burst, since front() and back() of an empty vector are undefined.
std::size_t Passage::spanFrames() const { return bursts.back().end() - bursts.front().start; }

std::size_t Passage::startsSpanFrames() const { return bursts.back().start - bursts.front().start; }

// With no bursts the unsigned subtraction would wrap to a huge number.
std::size_t Passage::gaps() const { return bursts.size() - 1; }

std::size_t Passage::longestGapFrames() const
{
    std::size_t longest = 0;
    for (std::size_t i = 1; i < bursts.size(); ++i) {
        // Bursts at 0 (2 frames), 3 (1 frame) and 6 give gaps of 1 and 2 frames, so 2 is kept.
        longest = std::max(longest, bursts[i].start - bursts[i - 1].end());
    }
    return longest;
}

std::size_t Passage::longestStartToStartFrames() const
{
    std::size_t longest = 0;
    for (std::size_t i = 1; i < bursts.size(); ++i) {
        longest = std::max(longest, bursts[i].start - bursts[i - 1].start);
    }
    return longest;
}

}  // namespace vex::test
