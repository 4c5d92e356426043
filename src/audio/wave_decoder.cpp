#include "wave_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "cue_sound.h"
#include "output_format.h"

namespace vex {

namespace {

struct WaveBufferDeleter {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

// Whole frames of the decoded wave that are converted: at most kLongestCue and kLargestCueFile.
Uint32 boundedLength(const SDL_AudioSpec& spec, Uint32 length)
{
    const auto frameBytes = static_cast<Uint64>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    const auto longest = static_cast<Uint64>(spec.freq) * frameBytes *
                         static_cast<Uint64>(std::chrono::seconds(kLongestCue).count());
    const auto limit = std::min<Uint64>(longest, static_cast<Uint64>(kLargestCueFile));
    return static_cast<Uint32>(std::min<Uint64>(length, limit - limit % frameBytes));
}

}  // namespace

std::optional<std::vector<std::int16_t>> decodeWave(const QByteArray& bytes)
{
    SDL_RWops* source = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* rawBuffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(source, 1, &spec, &rawBuffer, &length) == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<Uint8, WaveBufferDeleter> decoded(rawBuffer);

    // A whole-buffer conversion: SDL 2.26's streams lose the resampler's tail at the end.
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(kOutputFormat.channels), kOutputFormat.frequency) < 0) {
        return std::nullopt;
    }
    conversion.len = static_cast<int>(boundedLength(spec, length));
    if (conversion.len == 0) {
        return std::vector<std::int16_t>{};  // a well-formed wave without samples: a silent cue
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(conversion.len) * static_cast<std::size_t>(conversion.len_mult));
    std::copy_n(decoded.get(), conversion.len, buffer.begin());
    conversion.buf = buffer.data();
    if (SDL_ConvertAudio(&conversion) != 0) {
        return std::nullopt;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(conversion.len_cvt) / sizeof(std::int16_t));
    // Not memcpy: when nothing is left after the conversion, the empty vector's data is null.
    std::copy_n(buffer.data(), samples.size() * sizeof(std::int16_t), reinterpret_cast<Uint8*>(samples.data()));
    return samples;
}

}  // namespace vex
