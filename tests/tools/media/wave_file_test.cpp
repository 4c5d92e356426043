// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "wave_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vex::media {
namespace {

// Pins the bytes made from float samples: a 44-byte header, then 16-bit samples, low byte first,
// scaled by 32767. A whole small file is compared byte for byte, then single samples probe
// rounding and range, and last comes a file without samples.
TEST(WaveFile, TwoSamplesMakeACompleteMonoPcmFile)
{
    const std::vector<std::uint8_t> expected{
        'R',  'I',  'F', 'F', 40,   0,    0,    0, 'W',  'A',  'V',  'E',   // 36 + 4 data bytes follow
        'f',  'm',  't', ' ', 16,   0,    0,    0, 1,    0,    1,    0,     // PCM, one channel
        0x44, 0xAC, 0,   0,   0x88, 0x58, 0x01, 0, 2,    0,    16,   0,     // 44100 Hz, 88200 B/s, 16-bit
        'd',  'a',  't', 'a', 4,    0,    0,    0, 0x00, 0x40, 0x01, 0x80,  // 16384, -32767
    };
    EXPECT_EQ(waveFileBytes({0.5F, -1.0F}), expected);
}

TEST(WaveFile, SamplesBeyondFullScaleAreClampedNotWrapped)
{
    struct Case {
        float sample;
        std::int16_t pcm;
    };
    // 0.25 x 32767 is 8191.75, so 8192 shows rounding where truncation would give 8191. Negative
    // full scale is -32767, not -32768.
    const Case cases[] = {{0.0F, 0}, {1.0F, 32767}, {1.5F, 32767}, {-1.0F, -32767}, {-7.0F, -32767}, {0.25F, 8192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        const std::vector<std::uint8_t> bytes = waveFileBytes({c.sample});
        ASSERT_EQ(bytes.size(), 46u);
        // The cast restores the sign: bytes 0x01 0x80 join to 32769, which becomes -32767.
        const auto pcm = static_cast<std::int16_t>(bytes[44] | (bytes[45] << 8));
        EXPECT_EQ(pcm, c.pcm);
    }
}

TEST(WaveFile, EmptySoundIsAValidFileWithNoData)
{
    const std::vector<std::uint8_t> bytes = waveFileBytes({});
    ASSERT_EQ(bytes.size(), 44u);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    EXPECT_EQ(bytes[4], 36);
    EXPECT_EQ(bytes[40], 0);
}

}  // namespace
}  // namespace vex::media
