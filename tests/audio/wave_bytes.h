/*
 * Builds wave files in memory for tests that need good headers as well as false ones. A WaveFormat
 * passes through fmtChunk and waveFile, which frame their parts with chunk, while toneData and
 * msAdpcmBlocks make sample data to go with it. Nothing checks the fields against each other, so a
 * caller may state a rate, block size or data length that the bytes contradict.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

// A tiny wave file writer for the tests and the benchmark: well-formed by default, every header
// field can lie.
namespace vex::test {

struct WaveFormat {
    std::uint16_t tag = 1;  // 1 PCM, 2 MS ADPCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 0;  // 0: channels * bits / 8
    QByteArray extension{};        // after the 16 common bytes of the fmt chunk
};

inline QByteArray littleEndian(std::uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
}

// The declared size changes only the number in the header; the body is written whole either way.
// Padding follows the real length and is not counted: a body of 3 bytes states 3 and takes 4.
inline QByteArray chunk(const char* id, const QByteArray& body, std::optional<std::uint32_t> declaredSize = {})
{
    return QByteArray(id, 4) + littleEndian(declaredSize.value_or(static_cast<std::uint32_t>(body.size())), 4) +
           body + (body.size() % 2 == 1 ? QByteArray(1, '\0') : QByteArray());
}

inline QByteArray fmtChunk(const WaveFormat& format)
{
    // Stereo at 16 bits gives 2 * 16 / 8 = 4. Mono at 4 bits would come out as 0, so a packed
    // format has to set its own.
    const std::uint16_t blockAlign =
        format.blockAlign != 0 ? format.blockAlign : static_cast<std::uint16_t>(format.channels * format.bits / 8);
    QByteArray body = littleEndian(format.tag, 2) + littleEndian(format.channels, 2) + littleEndian(format.rate, 4) +
                      littleEndian(std::uint64_t{format.rate} * blockAlign, 4) + littleEndian(blockAlign, 2) +
                      littleEndian(format.bits, 2);
    // A format without an extension gets the plain 16-byte body, with no length field at all.
    if (!format.extension.isEmpty()) {
        body += littleEndian(static_cast<std::uint64_t>(format.extension.size()), 2) + format.extension;
    }
    return chunk("fmt ", body);
}

inline QByteArray waveFile(const WaveFormat& format, const QByteArray& data,
                           std::optional<std::uint32_t> declaredDataSize = {})
{
    const QByteArray body = QByteArray("WAVE") + fmtChunk(format) + chunk("data", data, declaredDataSize);
    return chunk("RIFF", body);
}

// `milliseconds` of a steady non-silent signal in the format.
inline QByteArray toneData(const WaveFormat& format, int milliseconds)
{
    const auto frames = static_cast<qsizetype>(std::uint64_t{format.rate} * static_cast<std::uint64_t>(milliseconds) / 1000);
    return QByteArray(frames * format.channels * format.bits / 8, '\x20');
}

inline QByteArray toneFile(const WaveFormat& format, int milliseconds)
{
    return waveFile(format, toneData(format, milliseconds));
}

// MS ADPCM, mono 8 kHz, 256-byte blocks of 500 samples each.
inline WaveFormat msAdpcmFormat()
{
    QByteArray extension = littleEndian(500, 2) + littleEndian(7, 2);
    for (const auto& [first, second] : {std::pair{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}) {
        extension += littleEndian(static_cast<std::uint16_t>(first), 2) + littleEndian(static_cast<std::uint16_t>(second), 2);
    }
    return {.tag = 2, .channels = 1, .rate = 8000, .bits = 4, .blockAlign = 256, .extension = extension};
}

inline QByteArray msAdpcmBlocks(int count)
{
    // These 7 bytes hold two samples and the other 249 bytes two each, 2 + 498 = 500, the count
    // that msAdpcmFormat states.
    QByteArray block = QByteArray(1, '\0') + littleEndian(16, 2) + QByteArray(4, '\0');  // predictor, delta, two samples
    block += QByteArray(256 - block.size(), '\x17');
    return block.repeated(count);
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too, and qFatal ends the whole test run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qUtf8Printable(path));
    }
}

}  // namespace vex::test
