// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "wave_writer.h"

#include <utility>

namespace vex::test {

// Assembles wave files in memory from the inside out: numbers become little-endian bytes, bytes
// become chunks, and waveFile wraps the format and data chunks in a RIFF chunk. A declared data
// size replaces the data chunk's size field alone; the body and the outer size still follow the
// real bytes. The MS ADPCM functions supply a matching format and blocks for the same path.
QByteArray littleEndian(std::uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
}

QByteArray chunk(const char* id, const QByteArray& body, std::optional<std::uint32_t> declaredSize)
{
    // The size field leaves out the pad byte: a body of 3 bytes declares 3 and takes up 4.
    return QByteArray(id, 4) + littleEndian(declaredSize.value_or(static_cast<std::uint32_t>(body.size())), 4) + body +
           (body.size() % 2 == 1 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray fmtChunk(const WaveFormat& format)
{
    // Mono 16-bit gives 1 * 16 / 8 = 2. Mono 4-bit would round down to 0, so such a format must
    // bring its own value.
    const std::uint16_t blockAlign =
        format.blockAlign != 0 ? format.blockAlign : static_cast<std::uint16_t>(format.channels * format.bits / 8);
    QByteArray body = littleEndian(format.tag, 2) + littleEndian(format.channels, 2) + littleEndian(format.rate, 4) +
                      littleEndian(std::uint64_t{format.rate} * blockAlign, 4) + littleEndian(blockAlign, 2) +
                      littleEndian(format.bits, 2);
    // The extension's length field is written only along with an extension, so a plain format
    // keeps a 16-byte body.
    if (!format.extension.isEmpty()) {
        body += littleEndian(static_cast<std::uint64_t>(format.extension.size()), 2) + format.extension;
    }
    return chunk("fmt ", body);
}

QByteArray waveFile(const WaveFormat& format, const QByteArray& data, std::optional<std::uint32_t> declaredDataSize)
{
    const QByteArray body = QByteArray("WAVE") + fmtChunk(format) + chunk("data", data, declaredDataSize);
    return chunk("RIFF", body);
}

QByteArray toneData(const WaveFormat& format, int milliseconds)
{
    // Multiplies before dividing to keep short tones exact: 44100 * 10 / 1000 is 441 frames.
    const auto frames =
        static_cast<qsizetype>(std::uint64_t{format.rate} * static_cast<std::uint64_t>(milliseconds) / 1000);
    return QByteArray(frames * format.channels * format.bits / 8, '\x20');
}

QByteArray toneFile(const WaveFormat& format, int milliseconds)
{
    return waveFile(format, toneData(format, milliseconds));
}

WaveFormat msAdpcmFormat()
{
    QByteArray extension = littleEndian(500, 2) + littleEndian(7, 2);
    for (const auto& [first, second] :
         {std::pair{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}) {
        // The cast to 16 bits keeps a negative coefficient's two's complement: -256 becomes
        // 0xFF00, stored as 00 FF.
        extension +=
            littleEndian(static_cast<std::uint16_t>(first), 2) + littleEndian(static_cast<std::uint16_t>(second), 2);
    }
    return {.tag = 2, .channels = 1, .rate = 8000, .bits = 4, .blockAlign = 256, .extension = extension};
}

QByteArray msAdpcmBlocks(int count)
{
    QByteArray block =
        QByteArray(1, '\0') + littleEndian(16, 2) + QByteArray(4, '\0');  // predictor, delta, two samples
    // The 7 header bytes leave 249 bytes of two 4-bit codes each: 498 samples, and with the
    // header's two, 500.
    block += QByteArray(256 - block.size(), '\x17');
    return block.repeated(count);
}

}  // namespace vex::test
