// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// Wave files for the tests and the benchmarks: well-formed by default, every header field can lie.
namespace vex::test {

struct WaveFormat {
    std::uint16_t tag = 1;  // 1 PCM, 2 MS ADPCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 0;  // 0: channels * bits / 8
    QByteArray extension{};        // after the 16 common bytes of the fmt chunk
};

QByteArray littleEndian(std::uint64_t value, int bytes);

// A RIFF chunk: id, size, body and the pad byte an odd body needs; the size may lie.
QByteArray chunk(const char* id, const QByteArray& body, std::optional<std::uint32_t> declaredSize = {});
QByteArray fmtChunk(const WaveFormat& format);

QByteArray waveFile(const WaveFormat& format, const QByteArray& data,
                    std::optional<std::uint32_t> declaredDataSize = {});

// `milliseconds` of a steady non-silent signal in the format.
QByteArray toneData(const WaveFormat& format, int milliseconds);
QByteArray toneFile(const WaveFormat& format, int milliseconds);

// MS ADPCM, mono 8 kHz, 256-byte blocks of 500 samples each.
WaveFormat msAdpcmFormat();
QByteArray msAdpcmBlocks(int count);

}  // namespace vex::test
