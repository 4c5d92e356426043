// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "audio/audio_output.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "audio/cue_sounds.h"
#include "audio_test_support.h"
#include "file_bytes.h"
#include "stream_analysis.h"
#include "wave_writer.h"

namespace vex {
namespace {

using std::chrono::milliseconds;
using test::WaveFormat;

class AudioOutputTest : public test::InFreshWorkingFolder {
protected:
    void writeCue(const char* name, const WaveFormat& format, milliseconds length)
    {
        test::writeFile(folder_.path(name), test::toneFile(format, static_cast<int>(length.count())));
    }
};

TEST_F(AudioOutputTest, WaitHookRunsWhileASoundPlaysAndNotAfter)
{
    writeCue("Ahh.wav", {}, milliseconds(600));
    AudioOutput output;
    output.open();
    CueSounds cues(output);
    int calls = 0;
    output.setWaitHook([&] { ++calls; });
    const milliseconds took = test::timeOf([&] { cues.play(Cue::Pair); });
    // About every 50 ms while the sound plays; a busy machine may stretch the intervals.
    EXPECT_GE(calls, took / milliseconds(100));
    EXPECT_LE(calls, took / milliseconds(45) + 1);

    const int callsDuringCue = calls;
    writeCue("Ahh.wav", {}, milliseconds(0));
    cues.play(Cue::Pair);
    EXPECT_EQ(calls, callsDuringCue);
}

// What the picture is given to show with the sound: a change waits for the point of the sound it
// goes with, and changes run in the order they were given, whatever each waits for.
TEST_F(AudioOutputTest, ChangesRunWhenTheSoundTheyGoWithIsReachedAndInOrder)
{
    writeCue("snap.wav", {.channels = 2, .rate = 48000}, milliseconds(200));
    AudioOutput output;
    output.open();
    CueSounds cues(output);
    std::vector<std::string> shown;
    const auto show = [&](const char* change) { return [&shown, change] { shown.emplace_back(change); }; };

    output.whenHeard(SoundClock::Heard::AfterSoundSoFar, show("the press, with nothing to be heard"));
    EXPECT_EQ(shown, std::vector<std::string>{"the press, with nothing to be heard"});

    output.whenHeard(SoundClock::Heard::WithNextSound, show("frame 1"));
    output.whenHeard(SoundClock::Heard::AfterSoundSoFar, show("behind frame 1"));
    EXPECT_EQ(shown.size(), 1U) << "frame 1 waits for its snap, and what follows it for frame 1";

    const auto start = std::chrono::steady_clock::now();
    cues.play(Cue::Snap);
    EXPECT_EQ(shown.size(), 3U) << "both shown while the snap plays";
    std::optional<milliseconds> counted;
    output.whenHeard(SoundClock::Heard::AfterSoundSoFar, [&] {
        counted = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
        shown.emplace_back("the counters, after the snap");
    });
    EXPECT_FALSE(counted) << "the snap is handed over before its end";
    output.whenHeard(SoundClock::Heard::WithNextSound, show("a stop frame no sound follows"));

    output.catchUp();
    EXPECT_EQ(shown, (std::vector<std::string>{"the press, with nothing to be heard", "frame 1", "behind frame 1",
                                               "the counters, after the snap", "a stop frame no sound follows"}));
    ASSERT_TRUE(counted);
    EXPECT_GE(*counted, milliseconds(200) - test::kEarlyEnd) << "the counters come at the snap's end";
    EXPECT_LE(*counted, milliseconds(200) + test::kLateEnd);
}

// The stream SDL's disk driver wrote to its file; a frame sounds when it is not silence.
test::Passage playedStream(const std::filesystem::path& file)
{
    return test::Passage{test::burstsIn(test::readFile(file), 0)};
}

std::size_t soundingFrames(const test::Passage& stream)
{
    std::size_t frames = 0;
    for (const test::Burst& burst : stream.bursts) {
        frames += burst.frames;
    }
    return frames;
}

// Through SDL's disk driver, which writes the stream it plays to a file: exact evidence of every
// gap, whatever the load. The driver takes a 10 ms period every 4 ms, two and a half times as
// fast as a sound card, so the output has two periods, 8 ms, to take each next sound: one that
// lost 10 ms at each hand-over leaves a gap at every one. A few late wake-ups of the calling
// thread on a machine busy with other work are let pass. The cues never read zero and are 4.5
// periods long, so an output that lets go only once the device has taken the last sample pads
// every hand-over with silence.
TEST_F(AudioOutputTest, ConsecutiveSoundsLeaveNoGapInThePlayedStream)
{
    constexpr int kCues = 40;
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const test::ScopedEnvironment file("SDL_DISKAUDIOFILE", folder_.path("played.raw").string());
    const test::ScopedEnvironment pace("SDL_DISKAUDIODELAY", "4");
    writeCue("snap.wav", {.channels = 2, .rate = 48000}, milliseconds(45));
    {
        AudioOutput output;
        output.open();
        CueSounds cues(output);
        for (int cue = 0; cue < kCues; ++cue) {
            cues.play(Cue::Snap);
        }
    }

    const test::Passage stream = playedStream(folder_.path("played.raw"));
    ASSERT_GE(soundingFrames(stream), std::size_t{(kCues - 1) * 2160})
        << "all cues but the last one, whose end the closing output may cut";
    EXPECT_LE(stream.gaps(), std::size_t{5}) << "of " << kCues - 1 << " hand-overs";
}

// The game opens its output after the first paint; a cue before that opens it itself.
TEST_F(AudioOutputTest, TheFirstSoundOpensTheOutputAndIsHeard)
{
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const test::ScopedEnvironment file("SDL_DISKAUDIOFILE", folder_.path("played.raw").string());
    writeCue("snap.wav", {.channels = 2, .rate = 48000}, milliseconds(45));
    {
        AudioOutput output;
        CueSounds cues(output);
        cues.play(Cue::Snap);
        cues.play(Cue::Snap);
    }

    EXPECT_GE(soundingFrames(playedStream(folder_.path("played.raw"))), std::size_t{2160}) << "the first cue whole";
}

struct MissingOutput {
    const char* name;
    const char* driver;
    const char* alsaConfiguration;  // the whole of ALSA's configuration, when set
};

void PrintTo(const MissingOutput& row, std::ostream* out) { *out << row.name; }

class WithoutASoundOutput : public test::InFreshWorkingFolder, public ::testing::WithParamInterface<MissingOutput> {};

// The failing device is opened by the first cue; the opening after the first paint, which comes
// later, must not open it again, nor say so again.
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
    CueSounds cues(output);
    const milliseconds took = test::timeOf([&] { cues.play(Cue::FourOfAKind); });
    output.open();
    const milliseconds again = test::timeOf([&] { cues.play(Cue::FourOfAKind); });
    const std::string printed = ::testing::internal::GetCapturedStderr();

    for (const milliseconds cue : {took, again}) {
        EXPECT_GE(cue, milliseconds(200) - test::kEarlyEnd);
        EXPECT_LE(cue, milliseconds(200) + test::kLateEnd);
    }
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

// ALSA, given no device at all, reports it in lines of its own unless told not to.
INSTANTIATE_TEST_SUITE_P(AudioOutput, WithoutASoundOutput,
                         ::testing::Values(MissingOutput{"UnknownSoundSystem", "no-such-sound-system", nullptr},
                                           MissingOutput{"AlsaWithoutAnyDevice", "alsa", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vex
