// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The game's real cue sounds through a real PulseAudio server (started for these tests by
// scripts/sound-server.sh, with one null sink), as players hear it: what the server played is
// recorded from the sink's monitor and searched for the cues.
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "audio/output_format.h"
#include "audio_test_support.h"
#include "file_bytes.h"
#include "heard_cues.h"
#include "stream_analysis.h"

// For LeakSanitizer in the sanitizer build: what the PulseAudio client library keeps until the
// process ends, once for every stream it opened; nothing of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpulse.so\n"; }

namespace vex {
namespace {

using std::chrono::milliseconds;

// A tone burst and then silence, like a snap; the win cue is louder and longer. Both end in
// silence, so that a cue that follows without a gap is still heard apart.
constexpr std::int16_t kSnapLevel = 6000;
constexpr std::int16_t kWinLevel = 16000;

// Busy loops on every core, at the game's own priority, for the life of the object.
class BusyLoops {
public:
    BusyLoops()
    {
        for (unsigned core = 0; core < std::max(1U, std::thread::hardware_concurrency()); ++core) {
            loops_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    ~BusyLoops()
    {
        stop_ = true;
        for (std::thread& loop : loops_) {
            loop.join();
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> loops_;
};

struct Surroundings {
    const char* name;
    bool busy;
};

void PrintTo(const Surroundings& row, std::ostream* out) { *out << row.name; }

class ThroughTheSoundServer : public test::InFreshWorkingFolder, public ::testing::WithParamInterface<Surroundings> {};

// One letter per burst heard: s a snap, W the win cue, ? anything else (two cues at once sum up).
char cueOf(const test::Burst& burst)
{
    const auto near = [&](int level) { return std::abs(burst.level - level) <= level / 20; };
    return near(kSnapLevel) ? 's' : near(kWinLevel) ? 'W' : '?';
}

std::string describe(const std::vector<test::Burst>& bursts)
{
    std::string text;
    for (const test::Burst& burst : bursts) {
        text += std::to_string(test::millisecondsOf(burst.start)) + " ms: " + cueOf(burst) + " for " +
                std::to_string(test::millisecondsOf(burst.frames)) + " ms\n";
    }
    return text;
}

TEST_P(ThroughTheSoundServer, EverySnapAndTheWinCueAreHeardInOrderWholeAndApart)
{
    constexpr int kPlays = 3;
    test::writeFile(folder_.path("snap.wav"), test::burstWave(25, 25, kSnapLevel));
    test::writeFile(folder_.path("3KINDS.wav"), test::burstWave(200, 50, kWinLevel));

    QByteArray recorded;
    {
        std::optional<BusyLoops> load;
        if (GetParam().busy) {
            load.emplace();
        }
        AudioOutput output;
        output.open();
        // The game's output has played silence since the window's first paint, long before a
        // play: a stream that starts with the first snap is not what a player hears, and through
        // pipewire-pulse its first periods may come broken.
        output.play(std::vector<std::int16_t>(kOutputFormat.periodSamples() * 50));
        CueSounds cues(output);
        test::SinkRecording recording(folder_.path("heard.raw"));
        for (int play = 0; play < kPlays; ++play) {
            for (int snap = 0; snap < 30; ++snap) {
                cues.play(vex::Cue::Snap);
            }
            cues.play(vex::Cue::ThreeOfAKind);
        }
        recorded = recording.stopOnceHeard(kPlays * (30 + 1));  // each play's snaps and its win cue
    }

    const std::vector<test::Burst> bursts = test::burstsIn(recorded);
    std::string heard;
    for (const test::Burst& burst : bursts) {
        heard += cueOf(burst);
    }
    const std::string onePlay = std::string(30, 's') + "W";
    ASSERT_EQ(heard, onePlay + onePlay + onePlay) << "none lost, none added, in order; heard:\n" << describe(bursts);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        SCOPED_TRACE("cue " + std::to_string(i + 1));
        // Whole: a burst cut short or broken up was not heard as it was made.
        EXPECT_EQ(test::millisecondsOf(bursts[i].frames), heard[i] == 's' ? 25.0 : 200.0);
        // Apart: a cue that starts within the one before it started too early.
        if (i > 0 && heard[i - 1] == 's') {
            EXPECT_GE(test::millisecondsOf(bursts[i].start - bursts[i - 1].start), 50.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SoundServer, ThroughTheSoundServer,
                         ::testing::Values(Surroundings{"OnAQuietMachine", false},
                                           Surroundings{"BesideBusyLoopsOnEveryCore", true}),
                         [](const auto& row) { return std::string(row.param.name); });

class PlayThroughTheSoundServer : public test::InFreshWorkingFolder,
                                  public ::testing::WithParamInterface<test::SwitchedPlay> {};

// Muted, nothing of the play reaches the server, yet it lasts as long as a sounding one, both on
// the clock and in the stream the server played.
TEST_P(PlayThroughTheSoundServer, MutedItIsSilentAndLastsAsLongAsSounding)
{
    test::writeFile(folder_.path("snap.wav"), test::burstWave(25, 25, kSnapLevel));
    test::writeFile(folder_.path("3KINDS.wav"), test::burstWave(200, 50, kWinLevel));

    QByteArray recorded;
    std::chrono::milliseconds took{};
    {
        AudioOutput output;
        output.open();
        output.play(std::vector<std::int16_t>(kOutputFormat.periodSamples() * 50));  // started, as the game's
        CueSounds cues(output);
        test::SinkRecording recording(folder_.path("heard.raw"));
        took = test::playBetweenWinCues(cues, GetParam());
        recorded = recording.stopOnceHeard(std::string_view(GetParam().heard).size() + 2);
    }

    EXPECT_GE(took, std::chrono::milliseconds(1750) - test::kEarlyEnd);
    EXPECT_LE(took, std::chrono::milliseconds(1750) + test::kLateEnd);
    const std::vector<test::Burst> bursts = test::burstsIn(recorded);
    std::string heard;
    for (const test::Burst& burst : bursts) {
        heard += cueOf(burst);
    }
    ASSERT_EQ(heard, "W" + std::string(GetParam().heard) + "W") << describe(bursts);
    // From the first win cue's start to the last one's: the first cue and the play, and what a
    // late hand-over may add on a busy machine.
    const double span = test::millisecondsOf(bursts.back().start - bursts.front().start);
    EXPECT_GE(span, 2000.0);
    EXPECT_LE(span, 2000.0 + static_cast<double>(test::kLateEnd.count()));
}

INSTANTIATE_TEST_SUITE_P(SoundServer, PlayThroughTheSoundServer, ::testing::ValuesIn(test::kSwitchedPlays),
                         test::nameOf);

// What pactl prints of `what`.
QString pactlOutput(const QStringList& what)
{
    QProcess pactl;
    pactl.start("pactl", what);
    pactl.waitForFinished();
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

TEST(SoundServer, TheVolumeMixerShowsTheGameByNameWithItsRoleAndIcon)
{
    AudioOutput output;
    output.open();
    const QString streams = pactlOutput({"list", "sink-inputs"});
    for (const char* property : {"application.name = \"Vexhollow Slot Machine\"", "media.role = \"game\"",
                                 "media.name = \"Reel snaps and win cues\"", "application.icon_name = \"vexhollow\""}) {
        EXPECT_TRUE(streams.contains(property)) << property << " in\n" << streams.toStdString();
    }
}

// The picture waits for what the server holds, as the server tells it: a player's own
// PULSE_LATENCY_MSEC of 250 ms is followed, well beyond what the game's own request holds. The
// wait is from a frame given until its snap starts to sound.
milliseconds medianWaitOfAFrameForItsSnap(std::optional<const char*> playersLatency)
{
    std::optional<test::ScopedEnvironment> latency;
    if (playersLatency) {
        latency.emplace("PULSE_LATENCY_MSEC", *playersLatency);
    }
    AudioOutput output;
    CueSounds cues(output);
    // A server starts a new stream once its buffer is full; the game's has long started.
    for (int snap = 0; snap < 40; ++snap) {
        cues.play(Cue::Snap);
    }
    std::vector<milliseconds> waits;
    for (int frame = 0; frame < 10; ++frame) {
        const auto given = std::chrono::steady_clock::now();
        output.whenHeard(SoundClock::Heard::WithNextSound, [&waits, given] {
            waits.push_back(std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - given));
        });
        cues.play(Cue::Snap);
    }
    output.catchUp();
    std::ranges::sort(waits);
    return waits.at(waits.size() / 2);
}

TEST(SoundServer, AFrameWaitsForWhatTheServerHoldsOfItsSnap)
{
    // SDL's first choice with a PulseAudio server, or pipewire-pulse, running.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver != nullptr && std::string_view(driver) != "pulseaudio") {
        GTEST_SKIP() << "PULSE_LATENCY_MSEC is the PulseAudio client library's";
    }
    test::WorkingFolder folder;
    test::writeFile(folder.path("snap.wav"), test::burstWave(25, 25, kSnapLevel));

    const milliseconds own = medianWaitOfAFrameForItsSnap(std::nullopt);
    const milliseconds players = medianWaitOfAFrameForItsSnap("250");
    EXPECT_GE(players, milliseconds(150));
    EXPECT_LE(players, milliseconds(330));
    // Through pipewire-pulse a frame waited 181 to 190 ms with 250 asked and 124 ms with the game's
    // own 126; through PulseAudio the two lie far more apart. A fixed wait would be the same.
    EXPECT_GE(players - own, milliseconds(30)) << own.count() << " ms with the game's own request";
}

// pipewire-pulse runs the whole graph in a period it derives from the game's request, and a
// graph of short periods is heard broken now and then: the game asks it for PipeWire's largest,
// 2048 frames. A PulseAudio server has no graph to run.
TEST(SoundServer, ThroughPipeWirePulseTheGraphRunsInPipeWiresLargestPeriod)
{
    const QString server = pactlOutput({"info"});
    ASSERT_TRUE(server.contains("Server Name:")) << "no sound server answered pactl";
    if (!server.contains("on PipeWire")) {
        GTEST_SKIP() << "a PulseAudio server, which runs no graph";
    }
    AudioOutput output;
    output.open();
    const QString streams = pactlOutput({"list", "sink-inputs"});
    const QRegularExpressionMatch latency = QRegularExpression(R"(node\.latency = "(\d+)/48000")").match(streams);
    ASSERT_TRUE(latency.hasMatch()) << streams.toStdString();
    EXPECT_GE(latency.captured(1).toInt(), 2048);
}

}  // namespace
}  // namespace vex
