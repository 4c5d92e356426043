// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "audio/wave_decoder.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "audio/output_format.h"
#include "wave_writer.h"

namespace vex {
namespace {

using std::chrono::milliseconds;
using test::WaveFormat;

// The vector holds the samples of all channels, so it is divided by the channel count first; the
// time then follows from the output rate, not the file's.
double millisecondsOf(const std::vector<std::int16_t>& sound)
{
    return static_cast<double>(sound.size() / static_cast<std::size_t>(kOutputFormat.channels)) * 1000.0 /
           kOutputFormat.frequency;
}

// The largest block SDL asks its allocator for while the object lives; SDL's own allocator
// still does the work.
class LargestSdlAllocation {
public:
    // SDL's current functions have to be saved before the hooks go in, as the hooks forward to
    // them. The free function stays SDL's own, since the blocks still come from the saved
    // allocator. One object at a time: a second would save the hooks themselves, and they would
    // then call themselves without end.
    LargestSdlAllocation()
    {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        SDL_SetMemoryFunctions(&noteMalloc, &noteCalloc, &noteRealloc, free_);
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    LargestSdlAllocation(const LargestSdlAllocation&) = delete;
    LargestSdlAllocation& operator=(const LargestSdlAllocation&) = delete;

    std::size_t bytes() const { return largest_; }

private:
    static void note(std::size_t size)
    {
        // A failed exchange reloads seen with the current maximum, so the loop ends once this size
        // is stored or another thread has stored one at least as large.
        std::size_t seen = largest_;
        while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
        }
    }
    static void* noteMalloc(std::size_t size)
    {
        note(size);
        return malloc_(size);
    }
    static void* noteCalloc(std::size_t count, std::size_t size)
    {
        note(count * size);
        return calloc_(count, size);
    }
    static void* noteRealloc(void* block, std::size_t size)
    {
        note(size);
        return realloc_(block, size);
    }

    // Static because SDL takes plain function pointers, which carry no object; the constructor
    // therefore resets the maximum for each new measurement.
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::atomic<std::size_t> largest_ = 0;
};

constexpr std::uint32_t kFourGigabytes = 0xFFFFFFF0;

// One wave file twice: its data chunk, the last, announcing the bytes it holds, and announcing 4 GB.
struct LyingHeaderCase {
    const char* name;
    QByteArray truthful;
    QByteArray lying;
    double milliseconds;  // of the sound in the file
};

void PrintTo(const LyingHeaderCase& row, std::ostream* out) { *out << row.name; }

enum class Riff { Header, None };

// The two files differ in nothing but the size field of the data chunk. The RIFF size is taken
// from the real length in both, so any difference in decoding comes from that one field.
LyingHeaderCase lyingAbout(const char* name, const QByteArray& chunksBefore, const QByteArray& data,
                           double soundMilliseconds, Riff riff = Riff::Header)
{
    const auto file = [&](std::uint32_t announced) {
        const QByteArray wave = "WAVE" + chunksBefore + test::chunk("data", data, announced);
        return riff == Riff::Header ? test::chunk("RIFF", wave) : wave;
    };
    return {name, file(static_cast<std::uint32_t>(data.size())), file(kFourGigabytes), soundMilliseconds};
}

std::vector<LyingHeaderCase> lyingHeaders()
{
    const WaveFormat mono16{};
    const WaveFormat stereo24{.channels = 2, .rate = 48000, .bits = 24};
    const WaveFormat aLaw{.tag = 6, .rate = 8000, .bits = 8};
    const QByteArray fmt16 = test::fmtChunk(mono16);
    // The cut rows add a remainder that must not change the length: 100 ms of stereo24 is 4800
    // frames of 6 bytes, and "xyz" is half a frame more; 612 bytes are two blocks of 256 and 100
    // bytes of a third.
    return {
        lyingAbout("Pcm16", fmt16, test::toneData(mono16, 200), 200),
        lyingAbout("Pcm24CutMidFrame", test::fmtChunk(stereo24), test::toneData(stereo24, 100) + "xyz", 100),
        lyingAbout("ALaw", test::fmtChunk(aLaw), test::toneData(aLaw, 150), 150),
        // 500 samples in each of the two whole blocks; SDL drops the cut one.
        lyingAbout("MsAdpcmCutMidBlock", test::fmtChunk(test::msAdpcmFormat()), test::msAdpcmBlocks(3).left(612), 125),
        lyingAbout("AfterAChunkOfOddLength", fmt16 + test::chunk("LIST", "odd"), test::toneData(mono16, 50), 50),
        lyingAbout("WithoutRiffHeader", fmt16, test::toneData(mono16, 50), 50, Riff::None),
    };
}

class LyingDataHeader : public ::testing::TestWithParam<LyingHeaderCase> {};

TEST_P(LyingDataHeader, DecodesWhatTheFileHoldsWithoutReservingWhatItAnnounces)
{
    const LyingHeaderCase& row = GetParam();
    const auto truthful = decodeWave(row.truthful);
    ASSERT_TRUE(truthful.has_value());
    EXPECT_NEAR(millisecondsOf(*truthful), row.milliseconds, 1);

    // Starts after the truthful decode, so that only the lying one is measured.
    const LargestSdlAllocation largest;
    const auto lying = decodeWave(row.lying);

    EXPECT_EQ(lying, truthful);
    // 1 MiB is about 1/4096 of what the header announces, so a buffer sized from the header would
    // fail here even if the decoded sound were right.
    EXPECT_LT(largest.bytes(), std::size_t{1} << 20);
}

INSTANTIATE_TEST_SUITE_P(Decoder, LyingDataHeader, ::testing::ValuesIn(lyingHeaders()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(WaveRate, AHighRateDecodesButOneWhereSdlsConverterFailsIsNoSound)
{
    // At 384 kHz these are 38,400 frames, which must be brought to the output rate to measure 100
    // ms again.
    EXPECT_NEAR(millisecondsOf(*decodeWave(test::toneFile({.rate = 384'000}, 100))), 100, 1);
    // From this one SDL would hand back its samples unconverted, as if converted.
    EXPECT_EQ(decodeWave(test::toneFile({.rate = 4'194'295, .bits = 8}, 1)), std::nullopt);
}

TEST(WaveCut, ASoundIsCutWhereTheCallerSays)
{
    const QByteArray second = test::toneFile({.channels = 2, .rate = 22050}, 1000);
    // A limit shortens a longer sound, and one beyond the end neither cuts nor pads.
    EXPECT_NEAR(millisecondsOf(*decodeWave(second, milliseconds(250))), 250, 1);
    EXPECT_NEAR(millisecondsOf(*decodeWave(second, milliseconds(2000))), 1000, 1);
}

TEST(WaveCut, ATinyFileAtASlowRateIsCutAtOneMinute)
{
    // 100 samples a second for 61 seconds: 6100 bytes.
    const QByteArray slow = test::toneFile({.rate = 100, .bits = 8}, 61'000);
    // No limit is passed, so the decoder's own applies. The tolerance of 10 ms is one sample at
    // this rate.
    EXPECT_NEAR(millisecondsOf(*decodeWave(slow)), 60'000, 10);
}

}  // namespace
}  // namespace vex
