#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Makes every picture in docs/ from the current build: the game runs under a private X server
# in a fresh folder with the media from media/, and is played with the mouse and keys as a
# player would.
#   docs/start.png     the window as it opens
#   docs/spin.png      a spin in progress
#   docs/win.png       the window after a winning play
#   docs/paytable.png  the pay table, chosen from the menu
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/.."

# Run by this script itself under the X server, in the game's folder.
play_under_x() {
  local game=$PWD/build/default/src/app/vexhollow docs=$PWD/docs folder=$1
  # A play is over once its 30 snaps and the longest win cue have sounded.
  local play_seconds
  play_seconds=$(awk -v snap="$(soxi -D media/snap.wav)" -v cue="$(soxi -D media/5KINDS.wav)" \
    'BEGIN { print 30 * snap + cue + 1 }')
  cd "$folder"
  SDL_AUDIODRIVER=dummy "$game" &
  local game_pid=$!
  window=$(xdotool search --sync --name '^Vexhollow Slot Machine$' | head -1)
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Places on the client area, below the menu bar, which is all of the window above it.
  local menu_bar=$((HEIGHT - 514))
  click() {
    xdotool mousemove --window "$window" "$1" $(($2 + menu_bar)) click 1
    xdotool mousemove 0 0 # no hover left on what was clicked
  }
  shot() { import -window "$window" "$1"; }
  # Right edge of the white text on the win line: "WIN: 0" is its narrowest text.
  win_line_end() {
    convert "$1" -crop 217x25+24+$((56 + menu_bar)) +repage -threshold 80% -format '%@' info: |
      awk -F'[x+]' '{ print $1 == 0 ? 0 : $1 + $3 }'
  }

  shot "$docs/start.png"
  click 228 128 # "$100"
  click 368 456 # "PRESS TO PLAY"
  sleep 1.9
  shot "$docs/spin.png"
  sleep "$play_seconds"

  # The win line widens with the win, so the widest play is a win once a narrower one is seen.
  local narrowest=1000 widest=0 plays=1
  while :; do
    shot "$folder/play-$plays.png"
    local end
    end=$(win_line_end "$folder/play-$plays.png")
    ((end < narrowest)) && narrowest=$end
    if ((end > widest)); then
      widest=$end
      cp "$folder/play-$plays.png" "$folder/widest.png"
    fi
    ((widest - narrowest >= 4)) && break
    ((plays++ < 100)) || { echo "screenshots: no win in 100 plays" >&2; return 1; }
    click 368 456
    sleep "$play_seconds"
  done
  cp "$folder/widest.png" "$docs/win.png"
  echo "screenshots: a win after $plays plays"

  # The blank is the menu's access key; the list opens on "Paytable".
  xdotool windowfocus --sync "$window" key alt+space Return
  sleep 1
  shot "$docs/paytable.png"
  kill "$game_pid"
  wait "$game_pid" || true
}

if [[ ${1:-} == --under-x ]]; then
  play_under_x "$2"
  exit
fi

bash scripts/setup.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset default >/dev/null
cmake --build --preset default --target vexhollow

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp media/face*.jpg media/PAY.bmp media/PAY2.bmp media/*.wav "$folder/"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$script" --under-x "$folder"
echo "screenshots: docs/start.png docs/spin.png docs/win.png docs/paytable.png"
