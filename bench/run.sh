#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Builds the benchmarks and runs them all: the rules and the simulation, the snaps of a play and a
# play through the real window and the game's cue sounds (SDL's disk and dummy drivers, then a
# PulseAudio server of the run's own, quiet and beside stress-ng on every core, which this script
# starts and stops around the run, then a PipeWire server of the run's own through both of SDL's
# ways to it), and the game's start-up and memory beside two minimal Qt
# windows under Xvfb. Figures, not pass or fail; BENCHMARKS.md says what to expect.
source "$(dirname "$0")/../scripts/common.sh"

build=build/bench # the bench preset's
cmake --preset bench >/dev/null
cmake --build --preset bench

load() { echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"; }

# A load anyone can make again: stress-ng's matrix-product loop on every core, at the game's own
# priority, for the length of one command:   beside_load own|shared COMMAND...
# In a session of its own it is another program on the desktop, and the kernel shares the CPUs
# between it and the game as between two programs; in the run's session it shares the game's part.
load_pid=
stop_load() {
  [[ -n $load_pid ]] || return 0
  kill "$load_pid" 2>/dev/null || true # stress-ng stops its workers when told to stop
  wait "$load_pid" 2>/dev/null || true
  load_pid=
}
beside_load() {
  local session=$1
  shift
  if [[ $session == own ]]; then
    setsid stress-ng --cpu 0 --cpu-method matrixprod --quiet &
  else
    stress-ng --cpu 0 --cpu-method matrixprod --quiet &
  fi
  load_pid=$!
  for _ in $(seq 100); do # until a worker runs on every core
    (($(pgrep -c -P "$load_pid" || true) >= $(nproc))) && break
    sleep 0.1
  done
  "$@"
  stop_load
}

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(load)"
echo "== rules ($(load))"
"$build/bench/rules/rules_bench"
echo "== 30 snaps through the game's cue sounds, in the stream SDL's disk driver writes ($(load))"
"$build/bench/audio/audio_disk_stream_bench"
echo "== a play through the window and the game's cue sounds, SDL's dummy driver ($(load))"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$build/bench/play/play_bench"
echo "== the session view opened after a run of plays, beside its opening before any play ($(load))"
QT_QPA_PLATFORM=offscreen "$build/bench/play/session_view_bench"

# A PulseAudio server of the run's own, as on a player's desktop; it and the load are stopped
# however the run ends.
server_folder=$(mktemp -d /tmp/vexhollow-bench-sound-XXXXXX)
trap 'stop_load; bash scripts/sound-server.sh stop "$server_folder"' EXIT
export PULSE_SERVER
PULSE_SERVER=$(bash scripts/sound-server.sh start "$server_folder")
# heard DRIVER LOAD: 50 plays through SDL's DRIVER, heard in the sink's monitor of PULSE_SERVER.
heard() { SDL_AUDIODRIVER=$1 "$build/bench/audio/audio_server_stream_bench" --benchmark_context=load="$2"; }
echo "== 30 snaps through the game's cue sounds and a PulseAudio server, heard in its sink's monitor: quiet ($(load))"
heard pulseaudio "none"
echo "== the same beside stress-ng --cpu 0 in a session of its own ($(load))"
beside_load own heard pulseaudio "stress-ng --cpu 0 in a session of its own"
echo "== the same beside stress-ng --cpu 0 in the game's session ($(load))"
beside_load shared heard pulseaudio "stress-ng --cpu 0 in the game's session"
echo "== a play through the window and the game's cue sounds, through the PulseAudio server ($(load))"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=pulseaudio "$build/bench/play/play_bench"
bash scripts/sound-server.sh stop "$server_folder"

# A PipeWire server of the run's own, as Debian's desktops run it (pipewire, wireplumber and
# pipewire-pulse, one null sink): the same plays through SDL's own PipeWire driver and through its
# PulseAudio driver by way of pipewire-pulse, which is the one SDL picks there.
pipewire_folder=$(mktemp -d /tmp/vexhollow-bench-pipewire-XXXXXX)
trap 'stop_load; bash scripts/pipewire-server.sh stop "$pipewire_folder"' EXIT
PULSE_SERVER=$(bash scripts/pipewire-server.sh start "$pipewire_folder")
export PIPEWIRE_RUNTIME_DIR=$pipewire_folder
echo "== 30 snaps through PipeWire, SDL's pipewire driver: quiet ($(load))"
heard pipewire "none"
echo "== the same beside stress-ng --cpu 0 in a session of its own ($(load))"
beside_load own heard pipewire "stress-ng --cpu 0 in a session of its own"
echo "== 30 snaps through PipeWire, SDL's pulseaudio driver and pipewire-pulse: quiet ($(load))"
heard pulseaudio "none"
bash scripts/pipewire-server.sh stop "$pipewire_folder"
unset PIPEWIRE_RUNTIME_DIR
trap - EXIT

echo "== start-up and memory beside a window with text and a picture, and an empty one ($(load))"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/play/startup_bench"
