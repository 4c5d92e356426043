#!/usr/bin/env bash
# Builds the benchmarks and runs them all: the rules and the simulation, a play through the
# real window and wave player, and the game's start-up and memory beside two minimal Qt windows
# under Xvfb. Figures, not pass or fail; BENCHMARKS.md says what to expect.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VEX_BENCH_BUILD:-build/bench}
bash scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXHOLLOW_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target rules_bench vex_audio_bench play_bench startup_bench

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== rules"
"$build/bench/rules/rules_bench"
echo "== 30 snaps through the wave player, measured in the stream SDL's disk driver writes"
"$build/bench/audio/vex_audio_bench" 5
echo "== a play through the window and the wave player"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$build/bench/play/play_bench"
echo "== start-up and memory beside a window with text and a picture, and an empty one (load $(cut -d' ' -f1-3 /proc/loadavg))"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/play/startup_bench"
