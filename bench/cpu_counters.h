// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "thread_times.h"

namespace vex::bench {

// Percent of `wallMs` that the process's threads, and each part of them, spent on a CPU, as the
// counters <prefix>cpu_pct, <prefix>interface_cpu_pct, <prefix>audio_cpu_pct and
// <prefix>others_cpu_pct.
inline void countCpu(benchmark::State& state, const std::string& prefix, const ThreadParts& threads, double wallMs)
{
    state.counters[prefix + "cpu_pct"] = 100 * threads.cpuMs() / wallMs;
    state.counters[prefix + "interface_cpu_pct"] = 100 * threads.interfaceThread.cpuMs / wallMs;
    state.counters[prefix + "audio_cpu_pct"] = 100 * threads.audio.cpuMs / wallMs;
    state.counters[prefix + "others_cpu_pct"] = 100 * threads.others.cpuMs / wallMs;
}

// For a benchmark whose every repetition is one measured run, such as one play: its time is the
// run's wall time, and beside the mean, median and spread of the repetitions stand their
// smallest and largest.
inline void eachRepetitionOneRun(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark->ComputeStatistics(
        "min", [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); });
    benchmark->ComputeStatistics(
        "max", [](const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); });
}

}  // namespace vex::bench
