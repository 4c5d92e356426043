#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Builds the benchmarks and runs them all: the rules and the simulation, the snaps of a play and a
# play through the real window and wave player (SDL's disk and dummy drivers, then a PulseAudio
# server of the run's own, quiet and beside stress-ng), and the game's start-up and memory beside
# two minimal Qt windows under Xvfb. Figures, not pass or fail; BENCHMARKS.md says what to expect.
source "$(dirname "$0")/../scripts/common.sh"

build=build/bench # the bench preset's
cmake --preset bench >/dev/null
cmake --build --preset bench

load() { echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"; }
echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(load)"
echo "== rules ($(load))"
"$build/bench/rules/rules_bench"
echo "== 30 snaps through the wave player, measured in the stream SDL's disk driver writes ($(load))"
"$build/bench/audio/vex_audio_bench" 5
echo "== a play through the window and the wave player, SDL's dummy driver ($(load))"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$build/bench/play/play_bench"

# A PulseAudio server of the run's own, as on a player's desktop; stopped however the run ends.
server_folder=$(mktemp -d /tmp/vexhollow-bench-sound-XXXXXX)
trap 'bash scripts/sound-server.sh stop "$server_folder"' EXIT
export PULSE_SERVER
PULSE_SERVER=$(bash scripts/sound-server.sh start "$server_folder")
echo "== 30 snaps through the wave player and a PulseAudio server, heard in its sink's monitor ($(load))"
"$build/bench/audio/vex_audio_bench" --server 20
echo "== a play through the window and the wave player, through the PulseAudio server ($(load))"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=pulseaudio "$build/bench/play/play_bench"
bash scripts/sound-server.sh stop "$server_folder"
trap - EXIT

echo "== start-up and memory beside a window with text and a picture, and an empty one ($(load))"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/play/startup_bench"
