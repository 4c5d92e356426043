#include "audio/sdl_cue_player.h"

#include "audio/audio_output.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "audio_test_support.h"
#include "wave_bytes.h"

namespace vex {
namespace {

using std::chrono::milliseconds;
using test::WaveFormat;

class SdlCuePlayerTest : public test::InTemporaryDirectory {
protected:
    void writeCue(const char* name, const WaveFormat& format, milliseconds length)
    {
        test::writeFile(pathOf(name), test::toneFile(format, static_cast<int>(length.count())));
    }

    milliseconds play(const char* cue)
    {
        return test::timeOf([&] { player_.PlayCue(cue); });
    }

    // As the game does it: the output opened, then the player set up.
    void openAndSetUp()
    {
        output_.open();
        player_.setUp();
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
    const milliseconds took = play("3KINDS.wav");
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
    const milliseconds first = play("snap.wav");
    writeCue("snap.wav", {}, milliseconds(400));
    const milliseconds second = play("snap.wav");

    EXPECT_GE(first, milliseconds(100) - test::kEarlyEnd);
    EXPECT_LT(first, milliseconds(300));
    EXPECT_GE(second, milliseconds(400) - test::kEarlyEnd);
}

TEST_F(SdlCuePlayerTest, WaitHookRunsWhileACuePlaysAndNotAfter)
{
    openAndSetUp();
    writeCue("Ahh.wav", {}, milliseconds(300));
    int calls = 0;
    player_.setWaitHook([&] { ++calls; });
    const milliseconds took = play("Ahh.wav");
    // About every 15 ms while the cue plays.
    EXPECT_GE(calls, took / milliseconds(25));
    EXPECT_LE(calls, took / milliseconds(10) + 1);

    const int callsDuringCue = calls;
    writeCue("Ahh.wav", {}, milliseconds(0));
    play("Ahh.wav");
    EXPECT_EQ(calls, callsDuringCue);
}

TEST_F(SdlCuePlayerTest, ConsecutiveCuesLeaveNoGapInThePlayedStream)
{
    constexpr int kCues = 20;
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const test::ScopedEnvironment file("SDL_DISKAUDIOFILE", pathOf("played.raw").toStdString());
    // Quarter speed leaves a busy test machine 40 ms to hand over each cue. The cue, which never
    // reads zero, is no whole number of device periods: a player that lets go only once the
    // device has taken the last sample pads every hand-over with silence.
    const test::ScopedEnvironment pace("SDL_DISKAUDIODELAY", "40");
    writeCue("snap.wav", {.channels = 2, .rate = 48000}, milliseconds(21));
    {
        SdlCuePlayer player;
        player.setUp();
        for (int cue = 0; cue < kCues; ++cue) {
            player.PlayCue("snap.wav");
        }
    }

    QFile played(pathOf("played.raw"));
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    const QByteArray stream = played.readAll();
    const auto* frames = reinterpret_cast<const std::int32_t*>(stream.constData());
    const std::vector<std::int32_t> stereoFrames(frames, frames + stream.size() / 4);
    const auto sounding = [](std::int32_t frame) { return frame != 0; };
    const auto first = std::find_if(stereoFrames.begin(), stereoFrames.end(), sounding);
    ASSERT_NE(first, stereoFrames.end());
    const auto last = std::find_if(stereoFrames.rbegin(), stereoFrames.rend(), sounding).base();
    int gaps = 0;  // sound that resumes after silence
    for (auto frame = std::next(first); frame < last; ++frame) {
        gaps += (sounding(*frame) && !sounding(*std::prev(frame))) ? 1 : 0;
    }
    // A machine that is very busy may still miss the odd hand-over.
    EXPECT_LT(gaps, kCues / 2);
}

struct MissingOutput {
    const char* name;
    const char* driver;
    const char* alsaConfiguration;  // the whole of ALSA's configuration, when set
};

void PrintTo(const MissingOutput& row, std::ostream* out) { *out << row.name; }

class WithoutASoundOutput : public test::InTemporaryDirectory, public ::testing::WithParamInterface<MissingOutput> {};

TEST_P(WithoutASoundOutput, CuesKeepTheirTimeAndOneLineIsPrinted)
{
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", GetParam().driver);
    std::optional<test::ScopedEnvironment> alsa;
    if (GetParam().alsaConfiguration != nullptr) {
        test::writeFile(pathOf("alsa.conf"), GetParam().alsaConfiguration);
        alsa.emplace("ALSA_CONFIG_PATH", pathOf("alsa.conf").toStdString());
    }
    test::writeFile(pathOf("4KINDS.wav"), test::toneFile({}, 200));

    ::testing::internal::CaptureStderr();
    SdlCuePlayer player;
    player.setUp();
    const milliseconds took = test::timeOf([&] { player.PlayCue("4KINDS.wav"); });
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
