// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// A play through the real window (offscreen) and the game's cue sounds (SDL's dummy driver unless
// SDL_AUDIODRIVER names another), with cues of known length: how much a play adds to its cues,
// the CPU it burns while the cues hold the thread (thread by thread), and how many pictures it
// reads; beside it, the same output's snaps alone and the open output alone.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <thread>

#include "app/game.h"
#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "cpu_counters.h"
#include "file_bytes.h"
#include "file_open_recorder.h"
#include "machine/game_random.h"
#include "rules/cues.h"
#include "rules/pay_schedule.h"
#include "sound_switch_fake.h"
#include "thread_times.h"
#include "ui/serve_window_during_cue.h"
#include "wave_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

using vex::Cue;

// Cue lengths chosen for the run: short, so many plays fit in a few seconds, and distinct.
const std::map<Cue, int> kCueMilliseconds{
    {Cue::Snap, 30}, {Cue::Pair, 120}, {Cue::ThreeOfAKind, 160}, {Cue::FourOfAKind, 200}, {Cue::FiveOfAKind, 240}};

// The game's cue sounds on an output opened at once, serving the window while a cue plays as the
// game does, timed: everything a play spends outside them is the play's overhead.
class TimedCues final : public vex::CuePlayer {
public:
    TimedCues()
    {
        output_.setWaitHook(vex::serveWindowDuringCue);
        output_.open();
    }
    void play(Cue cue) override
    {
        const Clock::time_point start = Clock::now();
        real_.play(cue);
        inCues += Clock::now() - start;
        nominal += Milliseconds(kCueMilliseconds.at(cue));
    }
    vex::AudioOutput& output() { return output_; }

    vex::AudioOutput output_;
    vex::CueSounds real_{output_};
    Clock::duration inCues{};
    Milliseconds nominal{};
};

// The face pictures read since the last count.
int faceReads(vex::test::FileOpenRecorder& opens)
{
    const QStringList opened = opens.take();
    return static_cast<int>(std::ranges::count_if(opened, [](const QString& file) { return file.startsWith("face"); }));
}

// The cues of known length in the folder, which becomes the working folder.
void writeCuesAndEnter(const QTemporaryDir& folder)
{
    QDir::setCurrent(folder.path());
    for (const vex::CueInfo& info : vex::kCues) {
        vex::test::writeFile(std::filesystem::path(info.file),
                             vex::test::toneFile({.channels = 2, .rate = 48000}, kCueMilliseconds.at(info.cue)));
    }
}

// A sound server starts a new stream only a while after the sound that fills its buffer, and the
// game opens its output long before a play: a few snaps, more than the server buffers, take that
// wait out of the measured plays.
void startTheStream(TimedCues& cues)
{
    for (int snap = 0; snap < 5; ++snap) {
        cues.play(Cue::Snap);
    }
}

// The floor under everything: the open output feeding the device silence, for a second.
void countOutputAlone(benchmark::State& state)
{
    const auto before = vex::bench::threadTimes();
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    vex::bench::countCpu(state, "output_alone_", vex::bench::spentBetween(before, vex::bench::threadTimes()),
                         Milliseconds(Clock::now() - start).count());
}

// The yardstick for the play below: the 30 snaps of a play through the same cue sounds, without
// the window. What they take over their nominal length is the pace of the output and of SDL's
// dummy driver, which no work of the window can remove.
void BM_SnapsOfAPlayAlone(benchmark::State& state)
{
    QTemporaryDir folder;
    writeCuesAndEnter(folder);
    TimedCues cues;
    startTheStream(cues);
    for (auto _ : state) {
        cues.nominal = {};
        const Clock::time_point start = Clock::now();
        for (int snap = 0; snap < 30; ++snap) {
            cues.play(Cue::Snap);
        }
        const Clock::duration elapsed = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        state.counters["overhead_vs_nominal_pct"] += 100 * (Milliseconds(elapsed) - cues.nominal) / cues.nominal;
    }
    state.counters["overhead_vs_nominal_pct"] /= static_cast<double>(state.iterations());
}
BENCHMARK(BM_SnapsOfAPlayAlone)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PlayThroughTheWindow(benchmark::State& state)
{
    QTemporaryDir folder;
    for (const char* picture :
         {"face1.jpg", "face2.jpg", "face3.jpg", "face4.jpg", "face5.jpg", "face6.jpg", "PAY.bmp", "PAY2.bmp"}) {
        QFile::copy(QString(VEX_MEDIA_DIR "/") + picture, folder.filePath(picture));
    }
    writeCuesAndEnter(folder);

    vex::GameRandom random;
    TimedCues cues;
    vex::test::SoundSwitchFake sound;
    // The meters stored at every settlement, as the game stores them.
    vex::Game game(cues, cues.output(), random, sound, folder.filePath(vex::kMetersFileName));
    vex::MainWindow* window = &game.window;
    window->show();
    QCoreApplication::processEvents();
    // $100 is 1000 plays, far more than the run makes, so no play ends the program.
    window->findChild<QAbstractButton*>("Check100")->click();
    startTheStream(cues);
    auto* play = window->findChild<QAbstractButton*>("Command1");
    vex::test::FileOpenRecorder opens(folder.path());

    countOutputAlone(state);
    Clock::duration wall{};
    Clock::duration aloneWall{};
    double cpuMs = 0;
    vex::bench::ThreadParts playThreads;
    vex::bench::ThreadParts aloneThreads;
    int pictureReads = 0;
    double snapsAloneOverheadPct = 0;
    for (auto _ : state) {
        // The floor, in the same run and through the same output: the play's 30 snaps alone,
        // with nothing but the cue sounds between them.
        cues.nominal = {};
        const auto aloneThreadsBefore = vex::bench::threadTimes();
        const Clock::time_point aloneStart = Clock::now();
        for (int snap = 0; snap < 30; ++snap) {
            cues.play(Cue::Snap);
        }
        // Heard to their end, as a play's snaps are before its counters are written.
        cues.output().whenHeard(vex::SoundClock::Heard::AfterSoundSoFar, [] {});
        cues.output().catchUp();
        aloneWall += Clock::now() - aloneStart;
        aloneThreads += vex::bench::spentBetween(aloneThreadsBefore, vex::bench::threadTimes());
        snapsAloneOverheadPct += 100 * (Milliseconds(Clock::now() - aloneStart) - cues.nominal) / cues.nominal;

        cues.inCues = {};
        cues.nominal = {};
        const auto threadsBefore = vex::bench::threadTimes();
        const double cpuStart = vex::bench::processCpuMs();
        const Clock::time_point start = Clock::now();
        play->click();
        const Clock::duration elapsed = Clock::now() - start;
        cpuMs += vex::bench::processCpuMs() - cpuStart;
        playThreads += vex::bench::spentBetween(threadsBefore, vex::bench::threadTimes());
        wall += elapsed;
        pictureReads += faceReads(opens);
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        state.counters["overhead_vs_cues_pct"] +=
            100 * (Milliseconds(elapsed) - Milliseconds(cues.inCues)) / Milliseconds(cues.inCues);
        state.counters["overhead_vs_nominal_pct"] += 100 * (Milliseconds(elapsed) - cues.nominal) / cues.nominal;
    }
    const auto plays = static_cast<double>(state.iterations());
    state.counters["overhead_vs_cues_pct"] /= plays;
    state.counters["overhead_vs_nominal_pct"] /= plays;
    state.counters["snaps_alone_overhead_pct"] = snapsAloneOverheadPct / plays;
    state.counters["window_adds_pct"] = state.counters["overhead_vs_nominal_pct"] - snapsAloneOverheadPct / plays;
    state.counters["cpu_per_wall_pct"] = 100 * cpuMs / Milliseconds(wall).count();
    vex::bench::countCpu(state, "play_", playThreads, Milliseconds(wall).count());
    vex::bench::countCpu(state, "snaps_alone_", aloneThreads, Milliseconds(aloneWall).count());
    state.counters["picture_reads_per_play"] = pictureReads / plays;
}
BENCHMARK(BM_PlayThroughTheWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
