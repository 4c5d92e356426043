#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Starts or stops a PipeWire server of its own for the tests and the benchmarks, as a Debian
# desktop runs it: pipewire, its session manager wireplumber and its PulseAudio service
# pipewire-pulse, with one null sink at the game's 48 kHz (no sound card, nothing is heard; its
# monitor can be recorded), a D-Bus session bus of its own and a runtime folder of its own, so
# that it meets no other server and no other run's.
#
#   pipewire-server.sh start FOLDER   prints the PULSE_SERVER address of pipewire-pulse once the
#                                     null sink is the default; PIPEWIRE_RUNTIME_DIR=FOLDER
#                                     reaches pipewire itself
#   pipewire-server.sh stop FOLDER    stops them all and removes the folder
set -euo pipefail

action=$1
folder=$2
export XDG_RUNTIME_DIR=$folder PIPEWIRE_RUNTIME_DIR=$folder
export HOME=$folder XDG_CONFIG_HOME=$folder/config XDG_STATE_HOME=$folder/state
export DBUS_SESSION_BUS_ADDRESS=unix:path=$folder/bus
export PULSE_SERVER=unix:$folder/pulse/native
unset PIPEWIRE_REMOTE

# The programs in the order they start; they stop in the reverse order.
programs=(dbus-daemon pipewire wireplumber pipewire-pulse)

# Whether process PID still runs PROGRAM: one that has ended but is not yet reaped by its new
# parent does not, nor does another program that has since been given the same number.
running() {
  local pid=$1 program=$2
  [[ -r /proc/$pid/status ]] && grep -q "^Name:[[:space:]]*${program:0:15}\$" "/proc/$pid/status" &&
    ! grep -q '^State:[[:space:]]*Z' "/proc/$pid/status"
}

stop() {
  [[ -d $folder ]] || return 0
  local index program pid
  for ((index = ${#programs[@]} - 1; index >= 0; index--)); do
    program=${programs[index]}
    [[ -f $folder/$program.pid ]] || continue
    pid=$(cat "$folder/$program.pid")
    running "$pid" "$program" || continue
    kill "$pid"
    for _ in $(seq 50); do
      running "$pid" "$program" || break
      sleep 0.1
    done
    if running "$pid" "$program"; then kill -KILL "$pid"; fi
  done
  rm -rf "$folder"
}

# Starts a program in the background: its output in FOLDER/PROGRAM.log, its number in
# FOLDER/PROGRAM.pid.
launch() {
  local program=$1
  setsid "$program" >"$folder/$program.log" 2>&1 </dev/null &
  echo $! >"$folder/$program.pid"
}

# Waits up to ten seconds for a command to succeed.
await() {
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "pipewire-server: gave up waiting for: $*" >&2
  tail -n 20 "$folder"/*.log >&2 || true
  return 1
}

default_sink_is_ours() { [[ $(pactl get-default-sink) == vexhollow_sink ]]; }
# For a moment after the sink is known a new stream still fails ("Input/Output error").
a_stream_plays() { pacat --raw </dev/null; }

case $action in
  start)
    stop # a server left behind by an interrupted run
    mkdir -p "$folder" "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d" "$XDG_STATE_HOME"
    chmod 700 "$folder"
    cat >"$XDG_CONFIG_HOME/pipewire/pipewire.conf.d/vexhollow-null-sink.conf" <<'EOF'
context.objects = [
  { factory = adapter
    args = {
      factory.name = support.null-audio-sink
      node.name = vexhollow_sink
      node.description = "Vexhollow test sink"
      media.class = Audio/Sink
      audio.position = [ FL FR ]
      audio.rate = 48000
      object.linger = true
      priority.session = 2000
      priority.driver = 2000
    }
  }
]
EOF
    dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
      >"$folder/dbus-daemon.log" 2>&1 </dev/null &
    echo $! >"$folder/dbus-daemon.pid"
    await test -S "$folder/bus"
    launch pipewire
    await test -S "$folder/pipewire-0"
    launch wireplumber
    launch pipewire-pulse
    await pactl info
    await default_sink_is_ours
    await a_stream_plays
    echo "$PULSE_SERVER"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
