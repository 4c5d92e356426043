// Any bytes in a cue file: the game's wave decoder gives nothing or whole frames in the output
// format, never longer than the longest cue, and never crashes, hangs or runs out of memory.
#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "audio/output_format.h"
#include "audio/wave_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto sound = vex::decodeWave(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!sound) {
        return 0;
    }
    const auto channels = static_cast<std::size_t>(vex::kOutputFormat.channels);
    // Resampling may round up by a frame or so; a second more is no rounding.
    const auto longest = vex::kLongestCue + std::chrono::seconds(1);
    if (sound->size() % channels != 0 || vex::kOutputFormat.durationOf(sound->size()) > longest) {
        __builtin_trap();
    }
    return 0;
}
