// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "audio/cue_sounds.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "audio/audio_output.h"
#include "audio/output_format.h"
#include "audio_test_support.h"
#include "file_bytes.h"
#include "heard_cues.h"
#include "rules/cues.h"
#include "stream_analysis.h"
#include "wave_writer.h"

namespace vex {
namespace {

using std::chrono::milliseconds;
using test::InFreshWorkingFolder;
using test::WaveFormat;

milliseconds lengthOf(const std::vector<std::int16_t>& sound)
{
    return std::chrono::duration_cast<milliseconds>(kOutputFormat.durationOf(sound.size()));
}

// The built-in copy of each cue, told by its length: media's files are 44.1 kHz mono, 16 bits,
// and their lengths all differ (snap.wav holds 5733 frames, Ahh.wav 37501).
struct BuiltInCopy {
    const char* file;
    milliseconds length;
};

constexpr BuiltInCopy kBuiltInSnap{"snap.wav", milliseconds(130)};
constexpr BuiltInCopy kBuiltInPair{"Ahh.wav", milliseconds(850)};
constexpr BuiltInCopy kBuiltInCopies[] = {
    kBuiltInSnap,
    kBuiltInPair,
    {"3KINDS.wav", milliseconds(1000)},
    {"4KINDS.wav", milliseconds(2000)},
    {"5KINDS.wav", milliseconds(4000)},
};

// The sound a cue file gives, read the way every cue is read.
class CueSound : public InFreshWorkingFolder {};

TEST_F(CueSound, EveryMissingCueFilePlaysItsBuiltInCopy)
{
    for (const BuiltInCopy& copy : kBuiltInCopies) {
        SCOPED_TRACE(copy.file);
        EXPECT_EQ(lengthOf(loadCueSound(copy.file)), copy.length);
    }
}

// Written out byte by byte: 48 kHz stereo at 16 bits is the output's own format, so the file's
// samples are the sound, one for one.
TEST_F(CueSound, AWaveInTheOutputsFormatGivesItsOwnSamples)
{
    const char bytes[] = "RIFF\x34\x00\x00\x00WAVE"
                         "fmt \x10\x00\x00\x00"
                         "\x01\x00\x02\x00\x80\xBB\x00\x00\x00\xEE\x02\x00\x04\x00\x10\x00"
                         "data\x10\x00\x00\x00"
                         "\x01\x00\xFF\xFF\xE8\x03\x18\xFC\xFF\x7F\x00\x80\x00\x00\x00\x01";
    test::writeFile(folder_.path("snap.wav"), QByteArray(bytes, sizeof bytes - 1));
    EXPECT_EQ(loadCueSound("snap.wav"), (std::vector<std::int16_t>{1, -1, 1000, -1000, 32767, -32768, 0, 256}));
}

TEST_F(CueSound, AFileInTheWorkingDirectoryWinsOverTheBuiltInCopy)
{
    test::writeFile(folder_.path("snap.wav"), test::toneFile({}, 300));
    EXPECT_NEAR(static_cast<double>(lengthOf(loadCueSound("snap.wav")).count()), 300, 2);
}

TEST_F(CueSound, AMissingCueWithoutABuiltInCopyIsSilent)
{
    EXPECT_TRUE(loadCueSound("7KINDS.wav").empty());
    EXPECT_TRUE(loadCueSound("").empty());
}

TEST_F(CueSound, AHugeSparseFileIsNotReadButReplacedByTheBuiltInCopy)
{
    test::writeFile(folder_.path("snap.wav"), test::toneFile({}, 100));
    std::filesystem::resize_file(folder_.path("snap.wav"), std::uintmax_t{2} << 30);
    std::vector<std::int16_t> sound;
    const auto took = test::timeOf([&] { sound = loadCueSound("snap.wav"); });
    EXPECT_EQ(lengthOf(sound), kBuiltInSnap.length);
    EXPECT_LT(took, std::chrono::seconds(1));
}

TEST_F(CueSound, APipeNamedLikeACueDoesNotBlock)
{
    ASSERT_EQ(::mkfifo(folder_.path("Ahh.wav").c_str(), 0600), 0);
    EXPECT_EQ(lengthOf(loadCueSound("Ahh.wav")), kBuiltInPair.length) << "the built-in copy";
}

// The cues of the game on one output, as the machine plays them.
class CueSoundsTest : public InFreshWorkingFolder {
protected:
    void writeCue(const char* name, const WaveFormat& format, milliseconds length)
    {
        test::writeFile(folder_.path(name), test::toneFile(format, static_cast<int>(length.count())));
    }

    milliseconds play(Cue cue)
    {
        return test::timeOf([&] { cues_.play(cue); });
    }

    AudioOutput output_;
    CueSounds cues_{output_};
};

// A file rewritten between cues, as a player swapping in his own snap while the game runs: every
// cue must sound what the file holds now. The waves are 10 ms of 48 kHz stereo at a steady level,
// which decode to exactly their own samples.
TEST_F(CueSoundsTest, EveryCueSoundsWhatItsFileHoldsNow)
{
    struct Step {
        const char* name;
        QByteArray written;                 // empty: left as it is
        std::optional<std::int16_t> level;  // of all 960 samples; none: the built-in copy
    };
    const Step steps[] = {
        {"first read", test::burstWave(10, 0, 1000), 1000},
        {"unchanged", {}, 1000},
        {"rewritten with the same size", test::burstWave(10, 0, 2000), 2000},
        {"back to the first bytes", test::burstWave(10, 0, 1000), 1000},
        {"damaged", "RIFF" + test::burstWave(10, 0, 1000).mid(4, 8), std::nullopt},
        {"repaired", test::burstWave(10, 0, 2000), 2000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (!step.written.isEmpty()) {
            test::writeFile(folder_.path("snap.wav"), step.written);
        }
        if (step.level.has_value()) {
            EXPECT_EQ(cues_.soundOf(Cue::Snap), std::vector<std::int16_t>(960, *step.level));
        } else {
            EXPECT_EQ(lengthOf(cues_.soundOf(Cue::Snap)), kBuiltInSnap.length);
        }
    }
}

// A decoded sound is a new block of samples; the one already made stays where it is.
TEST_F(CueSoundsTest, BytesAlreadyDecodedGiveTheSoundAlreadyMade)
{
    test::writeFile(folder_.path("snap.wav"), test::burstWave(10, 0, 1000));
    const std::int16_t* const made = cues_.soundOf(Cue::Snap).data();
    EXPECT_EQ(cues_.soundOf(Cue::Snap).data(), made) << "read again";
    test::writeFile(folder_.path("snap.wav"), test::burstWave(10, 0, 1000));
    EXPECT_EQ(cues_.soundOf(Cue::Snap).data(), made) << "the same bytes written again";
    test::writeFile(folder_.path("snap.wav"), test::burstWave(10, 0, 2000));
    EXPECT_NE(cues_.soundOf(Cue::Snap).data(), made) << "other bytes";
}

TEST_F(CueSoundsTest, EachCueSoundsItsOwnFile)
{
    test::writeFile(folder_.path("snap.wav"), test::burstWave(10, 0, 1000));
    test::writeFile(folder_.path("5KINDS.wav"), test::burstWave(10, 0, 3000));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(cues_.soundOf(Cue::Snap), std::vector<std::int16_t>(960, 1000));
        EXPECT_EQ(cues_.soundOf(Cue::FiveOfAKind), std::vector<std::int16_t>(960, 3000));
        EXPECT_EQ(lengthOf(cues_.soundOf(Cue::Pair)), kBuiltInPair.length) << "no file: the built-in copy";
    }
}

struct KnownCue {
    const char* name;
    WaveFormat format;
    milliseconds length;
    bool openedFirst;  // as the game does after its first paint; otherwise the cue opens the output
};

void PrintTo(const KnownCue& row, std::ostream* out) { *out << row.name; }

class CueOfKnownLength : public CueSoundsTest, public ::testing::WithParamInterface<KnownCue> {};

TEST_P(CueOfKnownLength, BlocksForAboutItsLength)
{
    writeCue("3KINDS.wav", GetParam().format, GetParam().length);
    if (GetParam().openedFirst) {
        output_.open();
    }
    const milliseconds took = play(Cue::ThreeOfAKind);
    EXPECT_GE(took, GetParam().length - test::kEarlyEnd);
    EXPECT_LE(took, GetParam().length + test::kLateEnd);
}

INSTANTIATE_TEST_SUITE_P(
    CueSounds, CueOfKnownLength,
    ::testing::Values(KnownCue{"ShortSnapMono44k", {}, milliseconds(110), true},
                      KnownCue{"HalfSecondStereo48k", {.channels = 2, .rate = 48000}, milliseconds(500), true},
                      KnownCue{"OneSecond8Bit11k", {.rate = 11025, .bits = 8}, milliseconds(1000), true},
                      KnownCue{"Stereo44kOnTheOpenOutput", {.channels = 2}, milliseconds(300), true},
                      KnownCue{"Stereo44kOpeningTheOutput", {.channels = 2}, milliseconds(300), false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CueSoundsTest, TheSnapIsReadFromTheWorkingDirectoryAtEveryCue)
{
    output_.open();
    writeCue("snap.wav", {}, milliseconds(100));
    const milliseconds first = play(Cue::Snap);
    writeCue("snap.wav", {}, milliseconds(400));
    const milliseconds second = play(Cue::Snap);

    EXPECT_GE(first, milliseconds(100) - test::kEarlyEnd);
    EXPECT_LT(first, milliseconds(300));
    EXPECT_GE(second, milliseconds(400) - test::kEarlyEnd);
}

// A file that cannot be decoded plays the built-in snap.
constexpr int kBuiltIn = static_cast<int>(kBuiltInSnap.length.count());

struct HostileFile {
    const char* name;
    QByteArray bytes;
    int milliseconds;  // expected length of what plays
};

void PrintTo(const HostileFile& row, std::ostream* out) { *out << row.name; }

std::vector<HostileFile> hostileFiles()
{
    const WaveFormat mono16{};
    const QByteArray oneFifth = test::toneData(mono16, 200);
    return {
        {"Mono16Bit44k", test::toneFile(mono16, 200), 200},
        {"Stereo16Bit44k", test::toneFile({.channels = 2}, 200), 200},
        {"Mono8Bit22k", test::toneFile({.rate = 22050, .bits = 8}, 200), 200},
        {"Stereo24Bit48k", test::toneFile({.channels = 2, .rate = 48000, .bits = 24}, 200), 200},
        {"Float32Mono", test::toneFile({.tag = 3, .bits = 32}, 200), 200},
        {"Rate8k", test::toneFile({.rate = 8000}, 200), 200},
        {"Rate96k", test::toneFile({.channels = 2, .rate = 96000}, 200), 200},
        {"SixChannels", test::toneFile({.channels = 6, .rate = 48000}, 200), 200},
        {"MsAdpcm", test::waveFile(test::msAdpcmFormat(), test::msAdpcmBlocks(4)), 250},
        {"HeaderClaimsTenTimesTheData", test::waveFile(mono16, oneFifth, 10 * oneFifth.size()), 200},
        {"HeaderClaimsFourGigabytes", test::waveFile(mono16, oneFifth, 0xFFFFFFFF), 200},
        {"DataCutMidFrame", test::waveFile({.channels = 2}, test::toneData({.channels = 2}, 200) + "x"), 200},
        {"ZeroLengthData", test::waveFile(mono16, {}), 0},
        {"NoDataChunk", test::chunk("RIFF", "WAVE" + test::fmtChunk(mono16)), kBuiltIn},
        {"ZeroChannels", test::toneFile({.channels = 0, .blockAlign = 2}, 200), kBuiltIn},
        {"ZeroRate", test::waveFile({.rate = 0}, oneFifth), kBuiltIn},
        {"UnknownEncoding", test::toneFile({.tag = 0x1234}, 200), kBuiltIn},
        {"AdpcmWithoutCoefficients", test::waveFile({.tag = 2, .bits = 4, .blockAlign = 256}, test::msAdpcmBlocks(2)),
         kBuiltIn},
        {"AbsurdRate", test::waveFile({.rate = 0xFFFFFFFF}, oneFifth), kBuiltIn},
        {"TwoHundredChannels", test::waveFile({.channels = 200}, oneFifth), kBuiltIn},
        {"BlockAlignBeyondTheFrame", test::waveFile({.blockAlign = 0xFFFF}, oneFifth), kBuiltIn},
        {"TextNamedWav", "this is not a sound\n", kBuiltIn},
        {"EmptyFile", {}, kBuiltIn},
        {"HeaderOnly", "RIFF\x24\x00\x00\x00WAVEfmt ", kBuiltIn},
    };
}

class HostileCueFile : public CueSoundsTest, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileCueFile, PlaysWhatCanBeDecodedAndEndsInTime)
{
    const int expected = GetParam().milliseconds;
    test::writeFile(folder_.path("snap.wav"), GetParam().bytes);
    output_.open();

    EXPECT_NEAR(static_cast<double>(lengthOf(cues_.soundOf(Cue::Snap)).count()), expected, 2);
    EXPECT_LE(play(Cue::Snap), milliseconds(expected) + test::kLateEnd);
}

INSTANTIATE_TEST_SUITE_P(CueSounds, HostileCueFile, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& row) { return std::string(row.param.name); });

class MutedOrSounding : public CueSoundsTest, public ::testing::WithParamInterface<test::SwitchedPlay> {};

// Each cue a steady level and then silence, so that every cue is told apart in the stream by its
// level. Through SDL's disk driver, which writes the stream it plays to a file and takes a 10 ms
// period every 4 ms: the play paced by the output takes 700 ms, while cues skipped take none and
// silence kept by the clock takes 1750 ms.
TEST_P(MutedOrSounding, APlayKeepsItsPaceThroughTheOutput)
{
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const test::ScopedEnvironment file("SDL_DISKAUDIOFILE", folder_.path("played.raw").string());
    const test::ScopedEnvironment pace("SDL_DISKAUDIODELAY", "4");
    test::writeFile(folder_.path("snap.wav"), test::burstWave(25, 25, 1000));
    test::writeFile(folder_.path("3KINDS.wav"), test::burstWave(200, 50, 3000));
    milliseconds took{};
    {
        AudioOutput output;
        output.open();
        CueSounds cues(output);
        took = test::playBetweenWinCues(cues, GetParam());
    }

    EXPECT_GE(took, milliseconds(700) - test::kEarlyEnd);
    EXPECT_LE(took, milliseconds(700) + test::kLateEnd);
    // Every sample between the cues is silence, so the threshold is 0.
    const std::vector<test::Burst> bursts = test::burstsIn(test::readFile(folder_.path("played.raw")), 0);
    std::string heard;
    for (const test::Burst& burst : bursts) {
        heard += burst.level == 1000 ? 's' : burst.level == 3000 ? 'W' : '?';
    }
    ASSERT_EQ(heard, "W" + std::string(GetParam().heard) + "W");
    // From the first win cue's start to the last one's: the first cue and the play. A late hand-over
    // on a busy machine may add a period of silence now and then.
    const double span = test::millisecondsOf(bursts.back().start - bursts.front().start);
    EXPECT_GE(span, 2000.0);
    EXPECT_LE(span, 2050.0);
}

INSTANTIATE_TEST_SUITE_P(CueSounds, MutedOrSounding, ::testing::ValuesIn(test::kSwitchedPlays), test::nameOf);

}  // namespace
}  // namespace vex
