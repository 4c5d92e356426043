// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The 30 snaps of a play through SDL's disk driver, which writes the stream it plays to a file:
// in that stream, how far the snaps spread beyond 30 snap lengths and the gaps between them, and
// the CPU time the play costs, sounding and muted. Each repetition is one play (a sounding and a
// muted one, where they are weighed against each other) through an output of its own.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "audio/output_format.h"
#include "audio/wave_decoder.h"
#include "cpu_counters.h"
#include "file_bytes.h"
#include "rules/cues.h"
#include "snap_play.h"
#include "stream_analysis.h"
#include "wave_writer.h"

namespace {

using vex::kOutputFormat;
using vex::bench::kSnapsPerPlay;

static_assert(kOutputFormat.frequency == vex::test::kStreamRate &&
                  static_cast<std::size_t>(kOutputFormat.channels) == vex::test::kStreamChannels,
              "the disk driver writes the stream in the output's format");

// About 111 ms at 44.1 kHz mono 16-bit, like the game's own snap: no whole number of device
// periods, so an output that pads the end of each cue with silence shows it. Its steady level
// never reads zero, so every silent frame of the stream lies between snaps.
constexpr std::uint32_t kSnapSamples = 4900;
QByteArray snapWave() { return vex::test::waveFile({}, QByteArray(2, '\x10').repeated(kSnapSamples)); }

std::size_t snapFrames()
{
    return vex::decodeWave(snapWave())->size() / static_cast<std::size_t>(kOutputFormat.channels);
}

const std::filesystem::path kStreamFile = "played.raw";

// The CPU the window's 30 frame changes of a play take on their own.
void BM_FrameChangesOfAPlay(benchmark::State& state)
{
    vex::bench::changeFrame();  // loads the picture plugin, which a running game has done long before
    for (auto _ : state) {
        for (int frame = 0; frame < kSnapsPerPlay; ++frame) {
            vex::bench::changeFrame();
        }
    }
}
BENCHMARK(BM_FrameChangesOfAPlay)->Unit(benchmark::kMillisecond);

// Counters, for the play's stream: span_over_nominal_pct (the 30 snaps' span over 30 snap
// lengths), excess_per_handover_ms (that excess shared among the 29 hand-overs), gaps and
// longest_gap_ms (silences between snaps); for its cost: cpu_per_wall_pct, and
// sound_cpu_per_wall_pct without the frame changes.
void BM_PlayInTheDiskStream(benchmark::State& state)
{
    vex::bench::changeFrame();
    vex::bench::PlayCost cost;
    {
        vex::AudioOutput output;
        output.open();
        vex::CueSounds sounds(output);
        for (auto _ : state) {
            cost = vex::bench::playSnaps(output, sounds, vex::bench::FrameChanges::WithEachSnap);
            state.SetIterationTime(cost.wallMs / 1000);
        }
        // The last snap returns while the device still holds its end; silence after it lets the
        // device take all of it before the output closes.
        const std::size_t silence = (vex::AudioOutput::kHandOverPeriods + 1) * kOutputFormat.periodSamples();
        output.play(std::vector<std::int16_t>(silence));
    }  // closing the output flushes the stream to its file

    const std::vector<vex::test::Burst> bursts = vex::test::burstsIn(vex::test::readFile(kStreamFile), 0);
    if (bursts.empty()) {
        state.SkipWithError("nothing in the disk driver's stream");
        return;
    }
    const vex::test::Passage play{bursts};
    const double nominal = static_cast<double>(kSnapsPerPlay) * static_cast<double>(snapFrames());
    const double excess = static_cast<double>(play.spanFrames()) - nominal;
    state.counters["span_over_nominal_pct"] = 100 * excess / nominal;
    state.counters["excess_per_handover_ms"] = vex::test::millisecondsOf(1) * excess / (kSnapsPerPlay - 1);
    state.counters["gaps"] = static_cast<double>(play.gaps());
    state.counters["longest_gap_ms"] = vex::test::millisecondsOf(play.longestGapFrames());
    state.counters["cpu_per_wall_pct"] = 100 * cost.cpuMs / cost.wallMs;
    state.counters["sound_cpu_per_wall_pct"] = 100 * (cost.cpuMs - cost.frameChangesCpuMs) / cost.wallMs;
}
BENCHMARK(BM_PlayInTheDiskStream)->Apply(vex::bench::eachRepetitionOneRun)->Repetitions(5);

// The same 30 snaps sounding and then muted, through one output, without frame changes so that
// the sound path alone is weighed. Counters: muted_vs_sounding_cpu (the muted play's CPU time
// over the sounding one's), muted_vs_sounding_wall, and each play's cpu_per_wall_pct.
void BM_MutedPlayAgainstSounding(benchmark::State& state)
{
    vex::bench::PlayCost sounding;
    vex::bench::PlayCost muted;
    vex::AudioOutput output;
    output.open();
    vex::CueSounds sounds(output);
    for (auto _ : state) {
        sounds.setMuted(false);
        sounding = vex::bench::playSnaps(output, sounds, vex::bench::FrameChanges::None);
        sounds.setMuted(true);
        muted = vex::bench::playSnaps(output, sounds, vex::bench::FrameChanges::None);
        state.SetIterationTime((sounding.wallMs + muted.wallMs) / 1000);
    }
    state.counters["muted_vs_sounding_cpu"] = muted.cpuMs / sounding.cpuMs;
    state.counters["muted_vs_sounding_wall"] = muted.wallMs / sounding.wallMs;
    state.counters["sounding_cpu_per_wall_pct"] = 100 * sounding.cpuMs / sounding.wallMs;
    state.counters["muted_cpu_per_wall_pct"] = 100 * muted.cpuMs / muted.wallMs;
}
BENCHMARK(BM_MutedPlayAgainstSounding)->Apply(vex::bench::eachRepetitionOneRun)->Repetitions(10);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    vex::test::writeFile(std::filesystem::path(vex::cueFile(vex::Cue::Snap)), snapWave());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", kStreamFile.c_str(), 1);

    benchmark::Initialize(&argc, argv);
    const QString snapMs = QString::number(vex::test::millisecondsOf(snapFrames()), 'f', 2);
    benchmark::AddCustomContext("play", std::to_string(kSnapsPerPlay) + " snaps of " + snapMs.toStdString() + " ms");
    benchmark::AddCustomContext("device period", std::to_string(kOutputFormat.periodFrames) + " frames at " +
                                                     std::to_string(kOutputFormat.frequency) + " Hz");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
