#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Checks a built package as Debian and the desktops would, and fails on any finding that
# packaging/accepted-findings does not list: desktop-file-validate on its desktop entry,
# appstreamcli with pedantic hints on its AppStream data in the installed tree, its copyright
# file read as Debian's machine-readable format, its version against its changelog and its
# AppStream releases, its manual pages' option headings, and lintian at every level.
# Usage: packaging/lint-deb.sh [PACKAGE.deb]
source "$(dirname "$0")/../scripts/common.sh"
package=${1:-$(ls build/package/vexhollow_*.deb | head -1)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
dpkg-deb -x "$package" "$tree"

# Each checker prints its findings as "checker tag [detail]"; a checker that fails without
# saying why fails the check.
desktop_entries() {
  local output status=0
  output=$(desktop-file-validate "$tree"/usr/share/applications/*.desktop 2>&1) || status=$?
  # desktop-file-validate has no tags: the message is the finding.
  [[ -z $output ]] || sed 's|^[^:]*: *|desktop-file-validate |' <<<"$output"
  [[ $status -eq 0 || -n $output ]]
}

appstream_data() {
  local output status=0
  output=$(appstreamcli validate-tree --pedantic --no-net --no-color "$tree" 2>&1) || status=$?
  # "  P: io.github.vexhollow.Vexhollow:3: cid-contains-uppercase-letter ..."
  sed -n 's/^ *[EWIP]: [^ ]* \([^ ]*\)\(.*\)/appstreamcli \1\2/p' <<<"$output"
  [[ $status -eq 0 ]] || grep -q '^ *[EW]: ' <<<"$output"
}

copyright_file() {
  /usr/bin/python3 - "$tree/usr/share/doc/vexhollow/copyright" <<'PYTHON'
import sys
from debian import copyright

try:
    with open(sys.argv[1], encoding="utf-8") as text:
        parsed = copyright.Copyright(text, strict=True)
except (OSError, copyright.Error, ValueError) as error:
    print("copyright unreadable", error)
    sys.exit()
defined = {paragraph.license.synopsis for paragraph in parsed.all_license_paragraphs()}
for files in parsed.all_files_paragraphs():
    if not files.copyright:
        print("copyright no-holder", " ".join(files.files))
    if not files.license.text and files.license.synopsis not in defined:
        print("copyright undefined-license", files.license.synopsis)
PYTHON
}

# The version stands in three places that lintian does not compare.
versions() {
  local package_version changelog_version release_version
  package_version=$(dpkg-deb -f "$package" Version)
  zcat "$tree/usr/share/doc/vexhollow/changelog.gz" >"$work/changelog"
  changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
  release_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$tree"/usr/share/metainfo/*.xml | head -1)
  [[ $changelog_version == "$package_version" ]] \
    || echo "versions changelog-not-latest $changelog_version, package $package_version"
  [[ $release_version == "$package_version" ]] \
    || echo "versions appstream-release-not-latest $release_version, package $package_version"
}

# help2man takes an option's text to start after two blanks; with fewer the text runs into the
# option's heading, which lintian does not see.
manual_pages() {
  local page
  for page in "$tree"/usr/share/man/man6/*.gz; do
    zcat "$page" | awk -v page="${page##*/}" '
      heading && /^\\fB\\-/ && NF > 2 { print "manual option-runs-into-text", page ":", $0 }
      { heading = /^\.TP/ }'
  done
}

lintian_tags() {
  # "E: vexhollow: malformed-contact Maintainer ..."
  lintian --display-info --pedantic --display-experimental --fail-on none "$package" 2>/dev/null \
    | sed -n 's/^[EWIPX]: [^:]*: \([^ ]*\)\(.*\)/lintian \1\2/p'
}

for checker in desktop_entries appstream_data copyright_file versions manual_pages lintian_tags; do
  "$checker" >>"$work/findings" || { echo "lint-deb: $checker could not check $package" >&2; exit 1; }
done

# A finding is accepted only as a whole line, its detail too: the same tag on another file or
# with other words is new. @VERSION@ in an accepted line stands for the package's version.
version=$(dpkg-deb -f "$package" Version)
accepted=$(grep -v -e "^#" -e "^$" packaging/accepted-findings | sed "s/@VERSION@/$version/g" || true)
new=0
while read -r checker tag detail; do
  finding="$checker $tag${detail:+ $detail}"
  if grep -qxF "$finding" <<<"$accepted"; then
    echo "accepted: $finding"
  else
    echo "NEW:      $finding"
    new=$((new + 1))
  fi
done <"$work/findings"

if ((new)); then
  echo "lint-deb: $new finding(s) in $package neither fixed nor listed in packaging/accepted-findings" >&2
  exit 1
fi
echo "lint-deb: $package has no finding but those accepted in packaging/accepted-findings"
