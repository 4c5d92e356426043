// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "wave_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "cue_sounds.h"
#include "files/little_endian.h"
#include "output_format.h"

namespace vex {

namespace {

struct WaveBufferDeleter {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

// Whole frames of the decoded wave that are converted: at most `longest` and kLargestCueFile.
Uint32 boundedLength(const SDL_AudioSpec& spec, Uint32 length, std::chrono::milliseconds longest)
{
    const auto frameBytes = static_cast<Uint64>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    const auto longestBytes = static_cast<Uint64>(spec.freq) * frameBytes * static_cast<Uint64>(longest.count()) / 1000;
    const auto limit = std::min<Uint64>(longestBytes, static_cast<Uint64>(kLargestCueFile));
    return static_cast<Uint32>(std::min<Uint64>(length, limit - limit % frameBytes));
}

// SDL's converter refuses rates from 2^22 - 1 Hz, and up to a hundred hertz below that its
// resampler asks for its padding with a negative size: the allocation fails, and SDL hands
// back the samples unconverted as if converted. No sound is recorded at a rate near this.
constexpr int kHighestRate = 4'000'000;

constexpr qsizetype kChunkHeaderSize = 8;  // its name and the length of what follows

// Where the first data chunk's header lies, found the way SDL walks the chunks: after "RIFF",
// its size and "WAVE", or right after a bare "WAVE".
std::optional<qsizetype> dataChunkHeader(const QByteArray& bytes)
{
    qsizetype at = 0;
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE") {
        at = 12;
    } else if (bytes.startsWith("WAVE")) {
        at = 4;
    } else {
        return std::nullopt;
    }
    while (at + kChunkHeaderSize <= bytes.size()) {
        if (bytes.mid(at, 4) == "data") {
            return at;
        }
        // A chunk of odd length is followed by a byte of padding.
        const std::uint32_t length = littleEndianAt(bytes, at + 4, 4);
        at += kChunkHeaderSize + static_cast<qsizetype>(length) + static_cast<qsizetype>(length & 1);
    }
    return std::nullopt;
}

// SDL reserves all that the data chunk announces before it reads what is there, so a header
// can make a file of a few bytes cost gigabytes. SDL keeps only what it could read, so an
// announcement cut down to what the file holds decodes to the same sound.
QByteArray withDataAnnouncedAsHeld(const QByteArray& bytes)
{
    const std::optional<qsizetype> header = dataChunkHeader(bytes);
    if (!header) {
        return bytes;
    }
    const qsizetype held = bytes.size() - *header - kChunkHeaderSize;
    if (littleEndianAt(bytes, *header + 4, 4) <= static_cast<std::uint64_t>(held)) {
        return bytes;
    }
    QByteArray told = bytes;
    for (qsizetype i = 0; i < 4; ++i) {
        told[*header + 4 + i] = static_cast<char>((static_cast<std::uint64_t>(held) >> (8 * i)) & 0xFF);
    }
    return told;
}

}  // namespace

std::optional<std::vector<std::int16_t>> decodeWave(const QByteArray& file, std::chrono::milliseconds longest)
{
    const QByteArray bytes = withDataAnnouncedAsHeld(file);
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
    if (spec.freq > kHighestRate) {
        return std::nullopt;
    }

    // A whole-buffer conversion, which keeps the resampler's tail: SDL 2.26's streams drop it.
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(kOutputFormat.channels), kOutputFormat.frequency) < 0) {
        return std::nullopt;
    }
    conversion.len = static_cast<int>(boundedLength(spec, length, longest));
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
