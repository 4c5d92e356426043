// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <chrono>
#include <cstddef>

namespace vex {

// Every cue is decoded into this one format, the format the output device is opened with:
// signed 16-bit native-endian samples, interleaved.
struct OutputFormat {
    int frequency;
    int channels;
    // Samples per channel the device takes at each request: 480 frames are exactly 10 ms, which
    // SDL's dummy and disk drivers pace in whole milliseconds. The dummy driver, the game's pace
    // where there is no sound card, keeps time most closely with this period.
    int periodFrames;

    constexpr std::size_t periodSamples() const
    {
        return static_cast<std::size_t>(periodFrames) * static_cast<std::size_t>(channels);
    }

    constexpr std::chrono::microseconds durationOf(std::size_t samples) const
    {
        const auto frames = static_cast<long long>(samples / static_cast<std::size_t>(channels));
        return std::chrono::microseconds(frames * 1'000'000 / frequency);
    }
};

inline constexpr OutputFormat kOutputFormat{48000, 2, 480};

}  // namespace vex
