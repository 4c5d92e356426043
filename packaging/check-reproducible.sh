#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Builds the Debian package twice from the same sources and fails unless the two are the same
# bytes, printing with diffoscope what differs. The first build is the one in build/package,
# the second a whole new build in a copy of the work tree, minutes later, with all that should
# not matter set otherwise, as Debian's reprotest varies it:
#
#                 first build                  second build
#   folder        this work tree               a copy in a temporary folder
#   umask         0022                         0002
#   time zone     GMT+12 (UTC-12)              GMT-14 (UTC+14), a day or two ahead
#   locale        C.UTF-8                      fr_FR.UTF-8, messages in French where a tool has them
#
# The time zones are POSIX ones, which need no time zone data, and 26 hours apart, so the two
# builds' local dates always differ.
# Usage: packaging/check-reproducible.sh
source "$(dirname "$0")/../scripts/common.sh"
work=$(mktemp -d /tmp/vexhollow-again.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Every file in the tree but the ignored ones (build/): the second build sees the same sources,
# edits not yet committed too, each with the time of its copy, as a fresh clone has.
copy=$work/vexhollow-built-again
mkdir "$copy"
git ls-files -z --cached --others --exclude-standard \
  | while IFS= read -r -d '' file; do if [[ -e $file ]]; then printf '%s\0' "$file"; fi; done \
  | tar --null --files-from=- -cf - | tar --touch -xf - -C "$copy"

# Debian's locales package holds the sources; compiled here, the check needs no system locale.
mkdir "$work/locales"
localedef -i fr_FR -f UTF-8 "$work/locales/fr_FR.UTF-8"

build() {
  local tree=$1 mask=$2 zone=$3
  shift 3
  (cd "$tree" && umask "$mask" && env TZ="$zone" "$@" bash packaging/build-deb.sh)
}
echo "check-reproducible: first build, in $PWD"
build . 0022 GMT+12 LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
echo "check-reproducible: second build, in $copy"
build "$copy" 0002 GMT-14 LOCPATH="$work/locales" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LANGUAGE=fr

first=$(ls build/package/vexhollow_*.deb)
second=$(ls "$copy"/build/package/vexhollow_*.deb)
sha256sum "$first" "$second"
if ! cmp -s "$first" "$second"; then
  echo "check-reproducible: the two builds differ:" >&2
  diffoscope --no-progress --text - --max-text-report-size 200000 "$first" "$second" >&2 || true
  exit 1
fi
echo "check-reproducible: $first is built the same twice"
