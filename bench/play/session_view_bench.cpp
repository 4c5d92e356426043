// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// How long the session view takes to open, from the key to every part of it drawn, after a run
// of N plays drawn by the game's own rules, over the shipped pictures in the working folder;
// beside it, the floor: the same view opened before any play. The first opening of the process
// is timed apart, as it is the one that meets every range of the chart's band uncomputed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "file_bytes.h"
#include "machine/meters_file.h"
#include "machine/session_record.h"
#include "rules/draw.h"
#include "rules/evaluation.h"
#include "rules/pay_schedule.h"
#include "ui/session_view.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr std::int64_t kPrice = 10;

// A run of plays as the machine records them, each drawn and paid by the rules.
vex::SessionRecord recordOf(std::int64_t plays)
{
    vex::SessionRecord record;
    vex::SeededGenerator next(1234.5);
    std::int64_t credits = plays * kPrice;
    record.deposited(credits);
    for (std::int64_t play = 0; play < plays; ++play) {
        vex::SettledPlay settled;
        for (vex::Face& face : settled.faces) {
            face = vex::drawFace(next);
        }
        settled.run = vex::evaluateRow(settled.faces);
        settled.played = kPrice;
        settled.win = vex::payoutFor(settled.run).win;
        settled.creditsBefore = credits;
        credits += settled.win - kPrice;
        settled.creditsAfter = credits;
        record.settled(settled);
    }
    return record;
}

// Six earlier runs kept, as a player who has played before has them: 1480 plays, or as many as
// asked, at the same return.
vex::KeptMeters earlierRuns(std::int64_t plays = 1480)
{
    return {{plays * 1000 / 74, plays, plays * kPrice, plays * 8230 / 1480, 2500}, 6, QDate(2026, 11, 2)};
}

// The view opened over the window and drawn whole; the time it took.
Milliseconds open(QWidget& window, const vex::SessionRecord& record, const vex::KeptMeters& kept = earlierRuns())
{
    const Clock::time_point start = Clock::now();
    auto view = std::make_unique<vex::SessionView>(&window);
    view->showRecord(record, kept);
    QApplication::processEvents();
    const QPixmap drawn = view->grab();
    const Milliseconds took = Clock::now() - start;
    benchmark::DoNotOptimize(drawn);
    return took;
}

struct Folder {
    // The shipped pictures in a working folder, read as the game reads them.
    Folder()
    {
        const QDir media(QStringLiteral(VEX_MEDIA_DIR));
        for (const QString& picture : media.entryList({"face*.jpg"}, QDir::Files)) {
            vex::test::writeFile(QDir(folder.path()).filePath(picture),
                                 vex::test::readFile(media.filePath(picture).toStdString()));
        }
        QDir::setCurrent(folder.path());
    }
    QTemporaryDir folder;
};

QMainWindow& window()
{
    static Folder folder;
    static QMainWindow shown;
    if (!shown.isVisible()) {
        shown.resize(739, 514);
        shown.show();
        QApplication::processEvents();
    }
    return shown;
}

void BM_FirstOpening(benchmark::State& state)
{
    const vex::SessionRecord record = recordOf(state.range(0));
    const vex::KeptMeters kept = earlierRuns(state.range(1));
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(open(window(), record, kept)).count());
    }
}
// Once each: after it, every range of its bands is known to the process. The second has all
// runs' band where every range is worked out exactly and each costs the most, below 100,000 plays.
BENCHMARK(BM_FirstOpening)
    ->Args({10'000, 1480})
    ->Args({10'000, 80'000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Opening(benchmark::State& state)
{
    const vex::SessionRecord none = recordOf(0);
    const vex::SessionRecord record = recordOf(state.range(0));
    Milliseconds floor{};
    Milliseconds opening{};
    for (auto _ : state) {
        floor += open(window(), none);
        const Milliseconds took = open(window(), record);
        opening += took;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    state.counters["floor_ms"] = floor.count() / static_cast<double>(state.iterations());
    state.counters["vs_floor"] = opening / floor;
}
BENCHMARK(BM_Opening)->Arg(12)->Arg(1'000)->Arg(10'000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
