// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace vex::media {
namespace {

// Serializes mono float samples into a complete WAVE image in memory, then writes that image to
// disk in one call. waveFileBytes lays out a 44-byte header and then the samples, all through the
// put helpers, which send the low byte first whatever the byte order of the host. writeWaveFile
// adds only the file handling.
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    putU16(out, static_cast<std::uint16_t>(value & 0xFFFFu));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    // The array of 5 counts the literal's terminating zero, which must not reach the file.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

std::int16_t toPcm(float sample)
{
    // Clamped before scaling: 1.5 would otherwise become 49151, which does not fit 16 bits.
    const float clamped = std::clamp(sample, -1.0F, 1.0F);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0F));
}

}  // namespace

std::vector<std::uint8_t> waveFileBytes(const Sound& sound)
{
    const auto dataSize = static_cast<std::uint32_t>(sound.size() * kBlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and this field: 44 header bytes less 8 are 36.
    putU32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, kChannels);
    putU32(out, kSampleRate);
    putU32(out, kSampleRate * kBlockAlign);
    putU16(out, kBlockAlign);
    putU16(out, kBitsPerSample);
    putTag(out, "data");
    putU32(out, dataSize);
    for (const float sample : sound) {
        // The cast keeps the two's complement bits, so -1 is stored as FF FF.
        putU16(out, static_cast<std::uint16_t>(toPcm(sample)));
    }
    return out;
}

bool writeWaveFile(const std::string& path, const Sound& sound)
{
    const std::vector<std::uint8_t> bytes = waveFileBytes(sound);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace vex::media
