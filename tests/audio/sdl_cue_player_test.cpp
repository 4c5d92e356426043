// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "audio/sdl_cue_player.h"

#include "audio/audio_output.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "audio_test_support.h"
#include "file_bytes.h"
#include "wave_writer.h"

namespace vex {
namespace {

using std::chrono::milliseconds;
using test::WaveFormat;

class SdlCuePlayerTest : public test::InFreshWorkingFolder {
protected:
    void writeCue(const char* name, const WaveFormat& format, milliseconds length)
    {
        test::writeFile(folder_.path(name), test::toneFile(format, static_cast<int>(length.count())));
    }

    milliseconds play(Cue cue)
    {
        return test::timeOf([&] { player_.play(cue); });
    }

    // As the game does it: the output opened, then the player set up.
    void openAndSetUp()
    {
        output_.open();
    }

    AudioOutput output_;
    SdlCuePlayer player_{output_};
};

struct KnownCue {
    const char* name;
    WaveFormat format;
    milliseconds length;
};

void PrintTo(const KnownCue& row, std::ostream* out) { *out << row.name; }

class CueOfKnownLength : public SdlCuePlayerTest, public ::testing::WithParamInterface<KnownCue> {};

TEST_P(CueOfKnownLength, BlocksForAboutItsLength)
{
    writeCue("3KINDS.wav", GetParam().format, GetParam().length);
    openAndSetUp();
    const milliseconds took = play(Cue::ThreeOfAKind);
    EXPECT_GE(took, GetParam().length - test::kEarlyEnd);
    EXPECT_LE(took, GetParam().length + test::kLateEnd);
}

INSTANTIATE_TEST_SUITE_P(SdlCuePlayer, CueOfKnownLength,
                         ::testing::Values(KnownCue{"ShortSnapMono44k", {}, milliseconds(110)},
                                           KnownCue{"HalfSecondStereo48k", {.channels = 2, .rate = 48000}, milliseconds(500)},
                                           KnownCue{"OneSecond8Bit11k", {.rate = 11025, .bits = 8}, milliseconds(1000)}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SdlCuePlayerTest, MakeSoundReadsSnapFromTheWorkingDirectoryAtEveryCall)
{
    openAndSetUp();
    writeCue("snap.wav", {}, milliseconds(100));
    const milliseconds first = play(Cue::Snap);
    writeCue("snap.wav", {}, milliseconds(400));
    const milliseconds second = play(Cue::Snap);

    EXPECT_GE(first, milliseconds(100) - test::kEarlyEnd);
    EXPECT_LT(first, milliseconds(300));
    EXPECT_GE(second, milliseconds(400) - test::kEarlyEnd);
}

TEST_F(SdlCuePlayerTest, WaitHookRunsWhileACuePlaysAndNotAfter)
{
    openAndSetUp();
    writeCue("Ahh.wav", {}, milliseconds(600));
    int calls = 0;
    player_.setWaitHook([&] { ++calls; });
    const milliseconds took = play(Cue::Pair);
    // About every 50 ms while the cue plays; a busy machine may stretch the intervals.
    EXPECT_GE(calls, took / milliseconds(100));
    EXPECT_LE(calls, took / milliseconds(45) + 1);

    const int callsDuringCue = calls;
    writeCue("Ahh.wav", {}, milliseconds(0));
    play(Cue::Pair);
    EXPECT_EQ(calls, callsDuringCue);
}

// The sound SDL's disk driver wrote to its file, one stereo frame (two 16-bit samples) each.
std::vector<std::int32_t> streamFrames(const std::filesystem::path& file)
{
    QFile played(file);
    if (!played.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray stream = played.readAll();
    const auto* frames = reinterpret_cast<const std::int32_t*>(stream.constData());
    return {frames, frames + stream.size() / 4};
}

// Places where sound resumes after silence, between the stream's first and last sound.
int gapsIn(const std::vector<std::int32_t>& frames)
{
    const auto sounding = [](std::int32_t frame) { return frame != 0; };
    const auto first = std::find_if(frames.begin(), frames.end(), sounding);
    const auto last = std::find_if(frames.rbegin(), frames.rend(), sounding).base();
    int gaps = 0;
    for (auto frame = first; frame < last; ++frame) {
        gaps += (frame != first && sounding(*frame) && !sounding(*std::prev(frame))) ? 1 : 0;
    }
    return gaps;
}

// Through SDL's disk driver, which writes the stream it plays to a file: exact evidence of every
// gap, whatever the load. The driver takes a 10 ms period every 4 ms, two and a half times as
// fast as a sound card, so the player has two periods, 8 ms, to hand over each next cue: one that
// lost 10 ms at each hand-over leaves a gap at every one (39 of 39, tried). With every core busy
// with other work the interface thread is now and then woken too late even so: one to four gaps
// were seen in such runs, so five are let pass. The cues never read zero and are 4.5 periods
// long, so a player that lets go only once the device has taken the last sample pads every
// hand-over with silence.
TEST_F(SdlCuePlayerTest, ConsecutiveCuesLeaveNoGapInThePlayedStream)
{
    constexpr int kCues = 40;
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const test::ScopedEnvironment file("SDL_DISKAUDIOFILE", folder_.path("played.raw").string());
    const test::ScopedEnvironment pace("SDL_DISKAUDIODELAY", "4");
    writeCue("snap.wav", {.channels = 2, .rate = 48000}, milliseconds(45));
    {
        AudioOutput output;
        output.open();
        SdlCuePlayer player(output);
        for (int cue = 0; cue < kCues; ++cue) {
            player.play(Cue::Snap);
        }
    }

    const std::vector<std::int32_t> frames = streamFrames(folder_.path("played.raw"));
    ASSERT_GE(std::count_if(frames.begin(), frames.end(), [](std::int32_t frame) { return frame != 0; }),
              (kCues - 1) * 2160)
        << "all cues but the last one, whose end the closing output may cut";
    EXPECT_LE(gapsIn(frames), 5) << "of " << kCues - 1 << " hand-overs";
}

struct MissingOutput {
    const char* name;
    const char* driver;
    const char* alsaConfiguration;  // the whole of ALSA's configuration, when set
};

void PrintTo(const MissingOutput& row, std::ostream* out) { *out << row.name; }

class WithoutASoundOutput : public test::InFreshWorkingFolder, public ::testing::WithParamInterface<MissingOutput> {};

TEST_P(WithoutASoundOutput, CuesKeepTheirTimeAndOneLineIsPrinted)
{
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", GetParam().driver);
    std::optional<test::ScopedEnvironment> alsa;
    if (GetParam().alsaConfiguration != nullptr) {
        test::writeFile(folder_.path("alsa.conf"), GetParam().alsaConfiguration);
        alsa.emplace("ALSA_CONFIG_PATH", folder_.path("alsa.conf").string());
    }
    test::writeFile(folder_.path("4KINDS.wav"), test::toneFile({}, 200));

    ::testing::internal::CaptureStderr();
    AudioOutput output;
    output.open();
    SdlCuePlayer player(output);
    const milliseconds took = test::timeOf([&] { player.play(Cue::FourOfAKind); });
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_GE(took, milliseconds(200) - test::kEarlyEnd);
    EXPECT_LE(took, milliseconds(200) + test::kLateEnd);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

// ALSA, given no device at all, reports it in lines of its own unless told not to.
INSTANTIATE_TEST_SUITE_P(SdlCuePlayer, WithoutASoundOutput,
                         ::testing::Values(MissingOutput{"UnknownSoundSystem", "no-such-sound-system", nullptr},
                                           MissingOutput{"AlsaWithoutAnyDevice", "alsa", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex
