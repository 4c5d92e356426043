#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Fuzzes every reader of a file the game takes from its folder, each for the given number of
# seconds (default 600), starting from the kept seed corpus. New inputs gather in
# build/fuzz/corpus/<target>; a crash, a leak, a hang or a blow-up of memory is written to
# build/fuzz/findings/<target>/ and fails the run. Copy a finding into
# fuzz/regressions/<target>/ once it is fixed, so every build replays it.
source "$(dirname "$0")/common.sh"
off_screen_and_silent

seconds=${1:-600}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz

# Memory counts as a fault past 2 GB, resident or asked for in one piece.
status=0
for program in build/fuzz/fuzz/*_fuzz; do
  target=$(basename "$program")
  corpus=build/fuzz/corpus/$target
  findings=build/fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "== fuzz $target for ${seconds}s"
  if ! "$program" -max_total_time="$seconds" -timeout=10 -max_len=65536 \
      -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
      "$corpus" "fuzz/corpus/$target" >"build/fuzz/$target.log" 2>&1; then
    tail -n 40 "build/fuzz/$target.log"
    echo "fuzz: $target found a fault, kept in $findings/"
    status=1
  else
    awk '/^stat::number_of_executed_units:/ { inputs = $2 }
         /^stat::average_exec_per_sec:/ { rate = $2 }
         /^stat::new_units_added:/ { added = $2 }
         END { printf "%s: %s inputs, %s execs/s, %s new in the corpus\n", target, inputs, rate, added }' \
      target="$target" "build/fuzz/$target.log"
  fi
done
exit "$status"
