// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Any bytes in a cue file: the game's wave decoder gives nothing or whole frames in the output
// format, never longer than where it is told to cut, and never crashes, hangs or runs out of memory.
#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "audio/output_format.h"
#include "audio/wave_decoder.h"

namespace {
// The game cuts at kLongestCue, by the same code. Converting a minute of sound takes about a
// second, so the few inputs that last a minute would take nearly all of the fuzzer's time.
constexpr std::chrono::milliseconds kCut{100};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto sound =
        vex::decodeWave(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), kCut);
    if (!sound) {
        return 0;
    }
    const auto channels = static_cast<std::size_t>(vex::kOutputFormat.channels);
    // Resampling may round up by a frame or so; a millisecond is 48 frames.
    const auto longest = kCut + std::chrono::milliseconds(1);
    if (sound->size() % channels != 0 || vex::kOutputFormat.durationOf(sound->size()) > longest) {
        __builtin_trap();
    }
    return 0;
}
