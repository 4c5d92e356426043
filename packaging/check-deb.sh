#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Installs the Debian package and plays it as a player would, under a private X server:
# the command of its desktop entry starts the launcher, which fills a fresh data folder; a
# deposit and a few plays set a high score, and a second start keeps both the high score and
# a face the player swapped in. Screenshots of the window go to the folder given (default
# build/package/screenshots).
# Usage: packaging/check-deb.sh [PACKAGE.deb] [SCREENSHOT_FOLDER]   (as root)
source "$(dirname "$0")/../scripts/common.sh"
package=${1:-$(ls build/package/vexhollow_*.deb | head -1)}
shots=$(realpath -m "${2:-build/package/screenshots}")
mkdir -p "$shots"

dpkg -i "$package" >/dev/null
launch=$(sed -n 's/^Exec=//p' /usr/share/applications/io.github.vexhollow.Vexhollow.desktop)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
folder=$home/.local/share/vexhollow

# One start of the launcher as the player $home; the given steps run against its window.
session() {
  HOME=$home SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
    bash -c '
      set -euo pipefail
      '"$launch"' & game=$!
      sleep 3
      window=$(xdotool search --sync --name "Vexhollow Slot Machine" | head -1)
      click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
      shot() { import -window "$window" "'"$shots"'/$1.png"; }
      '"$1"'
      kill "$game"; wait "$game" || true'
}

# Places relative to the window: the "$100" money button, "PRESS TO PLAY", the menu and
# its first item, "Paytable".
session '
  shot start
  click 207 146
  click 368 474
  sleep 2; shot spin
  sleep 8; shot play-1
  for play in 2 3 4 5 6 7 8; do click 368 474; sleep 9; shot "play-$play"; done'
test -s "$folder/Print.txt" || { echo "check-deb: no high score written" >&2; exit 1; }
# The launcher copies in the files the game reads, and nothing else; the game adds its high score.
held=$(cd "$folder" && LC_ALL=C ls | xargs)
[[ $held == "3KINDS.wav 4KINDS.wav 5KINDS.wav Ahh.wav PAY.bmp PAY2.bmp PAY2@2x.bmp PAY@2x.bmp Print.txt \
face1.jpg face1@2x.jpg face2.jpg face2@2x.jpg face3.jpg face3@2x.jpg face4.jpg face4@2x.jpg face5.jpg face5@2x.jpg \
face6.jpg face6@2x.jpg snap.wav" ]] || { echo "check-deb: the player's folder holds $held" >&2; exit 1; }
# A picture newer than its copy is the player's own, and shows in its place.
for picture in "$folder"/face?.jpg "$folder"/PAY*.bmp; do
  [[ $picture == *@2x.* || ! $picture -nt ${picture%.*}@2x.${picture##*.} ]] ||
    { echo "check-deb: the shipped ${picture##*/} is newer than its copy" >&2; exit 1; }
done
high_score=$(cat "$folder/Print.txt")
echo "check-deb: high score after the first run:$high_score"

printf 'swapped' >"$folder/face2.jpg"
rm "$folder/face2@2x.jpg" "$folder/snap.wav"
session 'shot second-start; click 27 8; sleep 1; click 45 30; sleep 1; shot paytable'
[[ $(cat "$folder/Print.txt") == "$high_score" ]] || { echo "check-deb: high score lost" >&2; exit 1; }
[[ $(cat "$folder/face2.jpg") == swapped ]] || { echo "check-deb: player's face overwritten" >&2; exit 1; }
test ! -e "$folder/face2@2x.jpg" || { echo "check-deb: a shipped copy hides the player's face" >&2; exit 1; }
test -s "$folder/snap.wav" || { echo "check-deb: missing sound not restored" >&2; exit 1; }
echo "check-deb: high score kept, player's file kept, missing file restored; screenshots in $shots"
