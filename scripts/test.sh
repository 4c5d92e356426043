#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Sets up, checks the sources' format, then builds and runs every test: the normal build, the
# sanitizer build, a memcheck session, a short fuzz run and the Debian package built and checked.
source "$(dirname "$0")/common.sh"
off_screen_and_silent

echo "== format: every C++ source as .clang-format lays it out"
bash scripts/check-format.sh

for preset in default asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done

if [[ $(id -u) == 0 ]]; then
  # Root passes every permission bit and may mount, so the suites whose outcome hangs on who
  # runs them run again as an ordinary user, from a copy it can reach wherever the clone sits.
  echo "== default tests as an ordinary user (uid 65534): the file reader, the high score, hostile files"
  as_user=$(mktemp -d)
  chmod 755 "$as_user"
  install -d -o 65534 -g 65534 "$as_user/home"
  cp build/default/tests/files/files_tests build/default/tests/machine/machine_tests build/default/tests/reliability/{reliability_high_score_tests,reliability_hostile_files_tests,settling_machine} "$as_user"
  for suite in files_tests machine_tests reliability_high_score_tests reliability_hostile_files_tests; do
    (cd "$as_user/home" && HOME=$PWD TMPDIR=$PWD XDG_RUNTIME_DIR= \
      setpriv --reuid=65534 --regid=65534 --clear-groups "$as_user/$suite" --gtest_brief=1)
  done
  rm -rf "$as_user"
fi

session=build/default/tests/reliability/reliability_scripted_session
if [[ -x $session ]]; then
  echo "== reliability: a session of 200 plays under valgrind memcheck"
  valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect "$session" 200
else
  echo "== reliability: no memcheck session, the game's window or sound is not built"
fi

echo "== fuzz: every kept input, then 20 s of fuzzing per file reader"
bash scripts/fuzz.sh 20

echo "== package: the .deb built from the package preset, then checked with no finding unexplained"
bash packaging/build-deb.sh
bash packaging/lint-deb.sh
echo "== package: built again in another folder, later, under another umask, time zone and locale: the same bytes"
bash packaging/check-reproducible.sh
