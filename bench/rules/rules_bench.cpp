// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Throughput of the game's rules: the draw, the evaluation and whole simulated plays.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "par_sheet.h"
#include "play.h"
#include "rules/session_ranges.h"
#include "simulator.h"
#if defined(__x86_64__)
#include "draw_lanes.h"
#endif

namespace {

using namespace vex;

void BM_Draw(benchmark::State& state)
{
    SeededGenerator next(1.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawFace(next));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Draw);

#if defined(__x86_64__)
// One drawFace in each of eight lanes, as the simulator draws where the CPU has AVX-512.
[[gnu::target("avx512f")]] void drawInLanes(benchmark::State& state)
{
    std::array<SeededGenerator, par::kLanes> generators;
    for (std::size_t lane = 0; lane < par::kLanes; ++lane) {
        generators[lane].seed(static_cast<double>(lane));
    }
    par::GeneratorLanes next(generators);
    for (auto _ : state) {
        const par::LaneFaces faces = drawFace(next);
        benchmark::DoNotOptimize(faces[0]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(par::kLanes));
}

void BM_DrawInLanes(benchmark::State& state)
{
    if (__builtin_cpu_supports("avx512f") == 0) {
        state.SkipWithError("this CPU has no AVX-512");
        return;
    }
    drawInLanes(state);
}
BENCHMARK(BM_DrawInLanes);
#endif

void BM_EvaluateAndPrice(benchmark::State& state)
{
    // Rows as the draw makes them, so the branches see the game's mix of wins and losses.
    SeededGenerator next(2.0);
    std::vector<Row> rows(4096);
    for (Row& row : rows) {
        row = par::drawRow(next);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(par::winOf(rows[i]));
        i = (i + 1) % rows.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateAndPrice);

// The tool's own simulation, including its threads, over a batch of plays per iteration.
void BM_SimulatedPlays(benchmark::State& state)
{
    constexpr std::uint64_t kBatch = std::uint64_t{1} << 24;
    const auto threads = static_cast<unsigned>(state.range(0));
    std::uint64_t seed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(par::simulate(kBatch, seed++, threads).winSum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBatch));
}
BENCHMARK(BM_SimulatedPlays)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole exact sheet: the draw's odds and every row of five faces.
void BM_ParSheet(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(par::computeParSheet().winNumerator);
    }
}
BENCHMARK(BM_ParSheet)->Unit(benchmark::kMicrosecond);

// The range a player is shown: exact up to the switch to the skew-corrected one, which holds its
// cost however long the session.
void BM_SessionReturnRange(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(sessionReturnRange(state.range(0)).highPercent);
    }
}
BENCHMARK(BM_SessionReturnRange)
    ->ArgName("plays")
    ->Arg(1)
    ->Arg(1000)
    ->Arg(8'499)
    ->Arg(8'500)
    ->Arg(20'000)
    ->Arg(kSkewCorrectedRangeFromPlays - 1)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(1'000'000'000)
    ->Arg(1'000'000'000'000)
    ->Unit(benchmark::kMicrosecond);

// The exact range past the switch, where sessionReturnRange no longer takes it: what the switch
// saves.
void BM_ExactSessionReturnRange(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(exactSessionReturnRange(state.range(0)).highPercent);
    }
}
BENCHMARK(BM_ExactSessionReturnRange)
    ->ArgName("plays")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
