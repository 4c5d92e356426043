#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Runs the real game in a desktop session of its own and plays it as an assistive tool would:
#   x11      under Xvfb (Qt's xcb platform), driven through AT-SPI (atspi_play.py)
#   wayland  natively on a headless weston (Qt's wayland platform), driven through AT-SPI
#   orca     under Xvfb with the Orca screen reader, played from the keyboard, checked by what
#            Orca says in its debug log (orca_play.py)
# Each session has its own D-Bus session bus (and so its own AT-SPI bus), runtime folder, home
# and display, so sessions run side by side; every process it starts is stopped at the end,
# whatever the outcome.
# Usage: desktop_session.sh x11|wayland|orca GAME MEDIA_FOLDER
set -euo pipefail

if [[ -z ${VEXHOLLOW_SESSION:-} ]]; then
  # The session's bus, and the AT-SPI bus it starts on demand, keep their sockets in the
  # runtime folder they start with: ours, or a second session would meet the first's.
  export VEXHOLLOW_SESSION
  VEXHOLLOW_SESSION=$(mktemp -d "${TMPDIR:-/tmp}/vexhollow-${1:-session}.XXXXXX")
  trap 'rm -rf "$VEXHOLLOW_SESSION"' EXIT
  export HOME=$VEXHOLLOW_SESSION/home XDG_RUNTIME_DIR=$VEXHOLLOW_SESSION/runtime
  mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
  # dbus-run-session stops both buses when the session ends.
  dbus-run-session -- bash "$(realpath "$0")" "$@"
  exit
fi

mode=$1
game=$(realpath "$2")
media=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
python=/usr/bin/python3 # Debian's, which has pyatspi
work=$VEXHOLLOW_SESSION
pids=()
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}
finish() {
  local status=$?
  # Orca runs under script(1), in a session of its own: its processes are found before their
  # parents go, and waited for until they are gone, since Orca refuses to start while another
  # Orca of the same user still runs.
  local others=() pid
  for pid in "${pids[@]}"; do others+=($(descendants "$pid")); done
  kill "${others[@]}" "${pids[@]}" 2>/dev/null || true
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)) && kill -0 "${others[@]}" 2>/dev/null; do sleep 0.05; done
  kill -KILL "${others[@]}" 2>/dev/null || true
  # A speech-dispatcher spawned by Orca leaves its session; its pid file is in our runtime folder.
  local speech=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
  [[ -s $speech ]] && kill "$(<"$speech")" 2>/dev/null || true
  if ((status)); then
    for log in "$work"/*.log "$work"/game-*/game.log; do
      [[ -f $log ]] && { echo "--- ${log#"$work"/} (last lines)"; tail -n 40 "$log"; }
    done
  fi
  exit "$status"
}
trap finish EXIT

# Polls for what a process is about to make, at most the seconds given.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || { echo "desktop_session: no $what within $seconds s" >&2; return 1; }
    sleep 0.05
  done
}

no_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }

start_xvfb() {
  # Xvfb writes the number of the display it found free once it takes clients.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  wait_for "X display" 30 test -s "$work/display"
  export DISPLAY=:$(<"$work/display") QT_QPA_PLATFORM=xcb
}

start_weston() {
  weston --backend=headless-backend.so --socket=vexhollow --no-config --shell=kiosk-shell.so \
    --log="$work/weston.log" &
  pids+=($!)
  wait_for "Wayland socket" 30 test -S "$XDG_RUNTIME_DIR/vexhollow"
  export WAYLAND_DISPLAY=vexhollow QT_QPA_PLATFORM=wayland
}

case $mode in
  x11)
    start_xvfb
    "$python" "$here/atspi_play.py" "$game" "$media" "$work" libqxcb.so
    ;;
  wayland)
    start_weston
    # Read by a sanitizer build only. Mesa's driver, which Qt's EGL integration loads and
    # unloads, leaves its allocations behind nameless: only the full unwinder reaches the
    # libraries that called it, which the suppressions name.
    export LSAN_OPTIONS=suppressions=$here/lsan-wayland.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
    export ASAN_OPTIONS=fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
    "$python" "$here/atspi_play.py" "$game" "$media" "$work" libqwayland-generic.so
    ;;
  orca)
    # Orca starts only where no other Orca of the same user runs; a player's own screen reader
    # leaves nothing to test here.
    if ! wait_for "end of another Orca of this user" 10 no_orca; then
      echo "desktop_session: another Orca runs for this user; skipped"
      exit 77
    fi
    start_xvfb
    # Orca logs every utterance whether or not a synthesizer speaks it. Without one installed,
    # the speech-dispatcher it spawns refuses to start; should one start, it is stopped above.
    # Orca's log is a file of Python's, written a block at a time unless it is a terminal; so it
    # writes to the terminal script(1) gives it, and script copies each line to the log at once.
    script --quiet --flush --command "orca --debug-file=/dev/stdout" "$work/orca.log" \
      </dev/null >/dev/null 2>&1 &
    pids+=($!)
    "$python" "$here/orca_play.py" "$game" "$media" "$work" "$work/orca.log"
    ;;
  *)
    echo "usage: desktop_session.sh x11|wayland|orca GAME MEDIA_FOLDER" >&2
    exit 2
    ;;
esac
