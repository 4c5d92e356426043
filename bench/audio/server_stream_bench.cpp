// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The snaps of a play as a player hears them: through the sound server PULSE_SERVER names (a
// PulseAudio server, or PipeWire's pipewire-pulse), recorded from its sink's monitor. Each
// repetition of BM_PlayHeard is one play; before the plays stand two floors under a play's CPU,
// the open output alone and the 30 snaps alone. The load beside the run, if any, is the caller's
// (bench/run.sh).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "audio/output_format.h"
#include "cpu_counters.h"
#include "file_bytes.h"
#include "heard_cues.h"
#include "rules/cues.h"
#include "snap_play.h"
#include "stream_analysis.h"

namespace {

using std::chrono::milliseconds;
using vex::bench::kSnapsPerPlay;

// A snap as the recording tells it apart: a 25 ms tone burst, then 25 ms of silence.
constexpr milliseconds kBurst{25};
constexpr milliseconds kSnap = 2 * kBurst;
constexpr std::int16_t kBurstLevel = 6000;
// Silence this long after a play's snaps ends the play, so that a snap heard broken into pieces
// does not end it early.
constexpr milliseconds kAfterAPlay{200};

// The one output of the run, open and its stream started, playing from the working folder; and
// the one recording of the server's sink, which each play's part is read from.
struct Player {
    vex::AudioOutput output;
    vex::CueSounds sounds{output};
    vex::test::SinkRecording recording{QDir::current().filePath("heard.raw").toStdString()};
};
std::unique_ptr<Player> player;
// The CPU per wall time of the 30 snaps alone, which each play's is held against.
double snapsAloneCpuPct = 0;

// The open output feeding the server silence for as long as a play, and the CPU it costs.
void BM_OutputAlone(benchmark::State& state)
{
    for (auto _ : state) {
        const auto before = vex::bench::threadTimes();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(milliseconds(1500));
        const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
        const double wallMs = wall.count();
        state.SetIterationTime(wallMs / 1000);
        vex::bench::countCpu(state, "", vex::bench::spentBetween(before, vex::bench::threadTimes()), wallMs);
    }
}
BENCHMARK(BM_OutputAlone)->Apply(vex::bench::eachRepetitionOneRun);

// The 30 snaps of a play with no frame change between them, heard to their end before the plays.
void BM_SnapsAlone(benchmark::State& state)
{
    vex::bench::PlayCost cost;
    const std::size_t start = player->recording.framesSoFar();
    for (auto _ : state) {
        cost = vex::bench::playSnaps(player->output, player->sounds, vex::bench::FrameChanges::None);
        state.SetIterationTime(cost.wallMs / 1000);
    }
    player->recording.heardFrom(start, kSnapsPerPlay, kAfterAPlay);
    vex::bench::countCpu(state, "", cost.threads, cost.wallMs);
    snapsAloneCpuPct = 100 * cost.threads.cpuMs() / cost.wallMs;
    state.counters["run_delay_ms"] = cost.longestRunDelayMs;
}
BENCHMARK(BM_SnapsAlone)->Apply(vex::bench::eachRepetitionOneRun);

// Counters, from the recording: snaps (bursts heard), whole_snaps (heard at their full length),
// longest_gap_ms (from one snap's start to the next's beyond a snap's length), span_over_nominal_pct
// (the 30 snaps' span over 30 snap lengths); from the play: cpu_pct of its wall time, split into
// interface, audio and others, cpu_vs_snaps_alone (cpu_pct over BM_SnapsAlone's), and
// run_delay_ms, the playing thread's longest wait for a CPU within one cue.
void BM_PlayHeard(benchmark::State& state)
{
    vex::bench::PlayCost cost;
    // The last play was heard to its end, so what is recorded from here on is this play's.
    const std::size_t playStart = player->recording.framesSoFar();
    for (auto _ : state) {
        cost = vex::bench::playSnaps(player->output, player->sounds, vex::bench::FrameChanges::WithEachSnap);
        state.SetIterationTime(cost.wallMs / 1000);
    }
    const std::vector<vex::test::Burst> bursts =
        vex::test::burstsIn(player->recording.heardFrom(playStart, kSnapsPerPlay, kAfterAPlay));
    if (bursts.empty()) {
        state.SkipWithError("nothing heard in the sink's monitor");
        return;
    }
    const vex::test::Passage play{bursts};
    const std::size_t snapFrames = vex::test::framesOf(kSnap);
    const auto whole = std::ranges::count_if(
        bursts, [](const vex::test::Burst& burst) { return burst.frames == vex::test::framesOf(kBurst); });
    const std::size_t longestStartToStart = std::max(play.longestStartToStartFrames(), snapFrames);
    const double nominal = static_cast<double>(kSnapsPerPlay) * static_cast<double>(snapFrames);
    state.counters["snaps"] = static_cast<double>(bursts.size());
    state.counters["whole_snaps"] = static_cast<double>(whole);
    state.counters["longest_gap_ms"] = vex::test::millisecondsOf(longestStartToStart - snapFrames);
    state.counters["span_over_nominal_pct"] =
        100 * (static_cast<double>(play.startsSpanFrames() + snapFrames) / nominal - 1);
    vex::bench::countCpu(state, "", cost.threads, cost.wallMs);
    state.counters["cpu_vs_snaps_alone"] = 100 * cost.threads.cpuMs() / cost.wallMs / snapsAloneCpuPct;
    state.counters["run_delay_ms"] = cost.longestRunDelayMs;
}
BENCHMARK(BM_PlayHeard)->Apply(vex::bench::eachRepetitionOneRun)->Repetitions(50);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    vex::test::writeFile(
        std::filesystem::path(vex::cueFile(vex::Cue::Snap)),
        vex::test::burstWave(static_cast<int>(kBurst.count()), static_cast<int>(kBurst.count()), kBurstLevel));
    // SDL's PulseAudio driver unless the caller names another (bench/run.sh: PipeWire's own).
    setenv("SDL_AUDIODRIVER", "pulseaudio", 0);
    vex::bench::changeFrame();  // loads the picture plugin, which a running game has done long before

    player = std::make_unique<Player>();
    player->output.open();
    // A server starts a new stream only once its buffer is full; the game's has long started
    // when a play comes.
    for (int snap = 0; snap < 5; ++snap) {
        player->sounds.play(vex::Cue::Snap);
    }
    benchmark::AddCustomContext("play", std::to_string(kSnapsPerPlay) + " snaps of " + std::to_string(kSnap.count()) +
                                            " ms, a " + std::to_string(kBurst.count()) + " ms burst and silence");
    benchmark::AddCustomContext("driver", std::getenv("SDL_AUDIODRIVER"));
    benchmark::AddCustomContext("device period", std::to_string(vex::kOutputFormat.periodFrames) + " frames at " +
                                                     std::to_string(vex::kOutputFormat.frequency) + " Hz");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    player->recording.stop();
    player.reset();
    return 0;
}
