#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Starts or stops a PulseAudio server of its own for the tests and the benchmarks: one null sink
# at the game's 48 kHz (no sound card, nothing is heard; its monitor can be recorded) and a
# runtime folder of its own, so that it meets no other server and no other run's.
#
#   sound-server.sh start FOLDER    prints the PULSE_SERVER address once the server answers
#   sound-server.sh stop FOLDER     stops it and removes the folder
set -euo pipefail

action=$1
folder=$2
export XDG_RUNTIME_DIR=$folder
export HOME=$folder  # the server keeps its cookie and state under ~/.config
unset PULSE_SERVER

stop() {
  [[ -d $folder ]] || return 0
  pulseaudio --kill 2>/dev/null || true
  local pid_file=$folder/pulse/pid
  for _ in $(seq 50); do
    [[ -f $pid_file ]] && kill -0 "$(cat "$pid_file")" 2>/dev/null || break
    sleep 0.1
  done
  rm -rf "$folder"
}

case $action in
  start)
    stop  # a server left behind by an interrupted run
    mkdir -p "$folder"
    chmod 700 "$folder"
    # Returns once the server is ready; as root it says it is not meant to run so, which it may.
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n --log-target=file:"$folder/server.log" \
      --load="module-null-sink sink_name=vexhollow_sink rate=48000" --load=module-native-protocol-unix \
      2>/dev/null
    pactl info >/dev/null
    echo "unix:$folder/pulse/native"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
