// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "audio/wave_player.h"

#include <thread>

#include "audio_test_support.h"
#include "file_bytes.h"
#include "wave_writer.h"

namespace vex {
namespace {

using std::chrono::milliseconds;
using test::WaveFormat;

// Polls the mode without pause, as the original cue loop did, and returns when it left "playing".
milliseconds timeUntilModeLeavesPlaying(const WavePlayer& player)
{
    // No command is sent while waiting, so the player has to notice the end of the sound by itself
    // for this loop to finish.
    return test::timeOf([&] {
        while (player.Mode() == WavePlayer::kModePlaying) {
            std::this_thread::yield();
        }
    });
}

struct DeviceCase {
    const char* name;
    // When false, the AudioOutput exists but is never opened, and the mode must still follow the
    // length of the file.
    bool outputOpened;
};

void PrintTo(const DeviceCase& row, std::ostream* out) { *out << row.name; }

class ModeWhilePlaying : public test::InFreshWorkingFolder, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(ModeWhilePlaying, ReadsPlayingFromThePlayCommandUntilTheEndAndNeverAfter)
{
    constexpr milliseconds kLength{300};
    // Written through folder_ but opened below by its bare name, so the test needs the fixture's
    // folder to be the working directory.
    test::writeFile(folder_.path("snap.wav"), test::toneFile({.channels = 2}, kLength.count()));
    AudioOutput output;
    if (GetParam().outputOpened) {
        output.open();
    }
    WavePlayer player(output);
    player.setDeviceType("WaveAudio");
    player.setFileName("snap.wav");
    // Setting the type and the name opens nothing; the mode changes with the Open command.
    EXPECT_EQ(player.Mode(), WavePlayer::kModeNotOpen);

    player.Command("Open");
    EXPECT_EQ(player.Mode(), WavePlayer::kModeStopped);
    player.Command("Play");
    EXPECT_EQ(player.Mode(), WavePlayer::kModePlaying);
    const milliseconds played = timeUntilModeLeavesPlaying(player);
    EXPECT_GE(played, kLength - test::kEarlyEnd);
    EXPECT_LE(played, kLength + test::kLateEnd);

    const auto watchUntil = std::chrono::steady_clock::now() + milliseconds(100);
    // Reads as often as it can for 100 ms to catch even a brief return to playing. ASSERT ends the
    // test at the first one instead of reporting thousands.
    while (std::chrono::steady_clock::now() < watchUntil) {
        ASSERT_EQ(player.Mode(), WavePlayer::kModeStopped);
    }
    player.Command("Close");
    EXPECT_EQ(player.Mode(), WavePlayer::kModeNotOpen);
}

INSTANTIATE_TEST_SUITE_P(Player, ModeWhilePlaying,
                         ::testing::Values(DeviceCase{"OnTheWaveAudioDevice", true},
                                           DeviceCase{"TimedWithoutAnyDevice", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Negative because 0 is a real expectation: ZeroLengthData opens and has no length.
constexpr int kBuiltIn = -1;

struct HostileFile {
    const char* name;
    QByteArray bytes;
    int milliseconds;  // expected length of what plays; kBuiltIn: the built-in copy
};

void PrintTo(const HostileFile& row, std::ostream* out) { *out << row.name; }

std::vector<HostileFile> hostileFiles()
{
    const WaveFormat mono16{};
    const QByteArray oneFifth = test::toneData(mono16, 200);
    // Rows with a length play what the file really holds: the one that claims ten times the data
    // states 176,400 bytes, holds 17,640 and lasts 200 ms, and four ADPCM blocks are 2000 samples
    // at 8 kHz, 250 ms. ZeroRate and AbsurdRate borrow oneFifth, as toneData made from their own
    // rate would be empty in the first case and about 1.7 GB in the second.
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
        {"AdpcmWithoutCoefficients", test::waveFile({.tag = 2, .bits = 4, .blockAlign = 256}, test::msAdpcmBlocks(2)), kBuiltIn},
        {"AbsurdRate", test::waveFile({.rate = 0xFFFFFFFF}, oneFifth), kBuiltIn},
        {"TwoHundredChannels", test::waveFile({.channels = 200}, oneFifth), kBuiltIn},
        {"BlockAlignBeyondTheFrame", test::waveFile({.blockAlign = 0xFFFF}, oneFifth), kBuiltIn},
        {"TextNamedWav", "this is not a sound\n", kBuiltIn},
        {"EmptyFile", {}, kBuiltIn},
        {"HeaderOnly", "RIFF\x24\x00\x00\x00WAVEfmt ", kBuiltIn},
    };
}

class HostileCueFile : public test::InFreshWorkingFolder, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileCueFile, PlaysWhatCanBeDecodedAndEndsInTime)
{
    int expected = GetParam().milliseconds;
    AudioOutput output;
    WavePlayer player(output);
    // The expected length is measured from the media copy, not written down here. This happens
    // before the hostile file is made and opened, and the same player then goes on to that file
    // without a Close.
    if (expected == kBuiltIn) {
        player.setFileName(std::string(VEX_MEDIA_DIR) + "/snap.wav");
        player.Command("Open");
        expected = player.Length();
        // A length of 0 would let a player that loaded nothing pass the checks below.
        ASSERT_GT(expected, 0);
    }
    test::writeFile(folder_.path("snap.wav"), GetParam().bytes);
    // Here the output is opened after the player was built on it, the reverse of the order in
    // ModeWhilePlaying.
    output.open();
    player.setDeviceType("WaveAudio");
    player.setFileName("snap.wav");

    player.Command("Open");
    EXPECT_NEAR(player.Length(), expected, 2);
    player.Command("Play");
    // Only lateness is checked, so with an expected length of 0 the mode has to leave playing
    // within kLateEnd.
    EXPECT_LE(timeUntilModeLeavesPlaying(player), milliseconds(expected) + test::kLateEnd);
    player.Command("Close");
}

INSTANTIATE_TEST_SUITE_P(Player, HostileCueFile, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex
