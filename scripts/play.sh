#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Sets up, builds and starts the game in ./play, a folder that holds its pictures, sounds
# and high score. Files already there (a player's own faces, the high score) are kept.
source "$(dirname "$0")/common.sh"

cmake --preset default >/dev/null
cmake --build --preset default --target vexhollow

mkdir -p play
for shipped in media/*.jpg media/PAY.bmp media/PAY2.bmp media/PAY@2x.bmp media/PAY2@2x.bmp media/*.wav; do
  name=${shipped##*/}
  [[ ! -e play/$name ]] || continue
  # A scaled screen shows NAME@2x.EXT unless NAME.EXT is newer, so a copy goes in only beside
  # our own picture, and with its time kept, never beside a player's own.
  picture=${name/@2x/}
  if [[ $name == *@2x.* && -e play/$picture ]] && ! cmp -s "play/$picture" "media/$picture"; then
    continue
  fi
  cp --preserve=timestamps "$shipped" play/
done
cd play
exec ../build/default/src/app/vexhollow
