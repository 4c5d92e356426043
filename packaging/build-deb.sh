#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Builds the Debian package (build/package/vexhollow_<version>_<arch>.deb) from the package
# preset, which builds only what the package ships, with the hardening flags Debian builds
# its own packages with. The maintainer named in it comes from DEBFULLNAME and DEBEMAIL
# (see cmake/install.cmake).
# The same sources give the same bytes wherever and whenever they are built, as Debian asks:
# packaging/check-reproducible.sh builds the package twice to prove it.
source "$(dirname "$0")/../scripts/common.sh"

# reproducible=+all maps the source folder to "." in the binaries' paths and debug data,
# whose bytes the build ID is a hash of.
flags() { DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=+all" dpkg-buildflags --get "$1"; }
cmake --preset package -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
# Every time stamp the build writes is the newest changelog entry's date, as dpkg-buildpackage
# sets it: the compiler's __DATE__, rcc's resource times, help2man's date, and CPack's member
# and file times in the archive.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l build/package/changelog -S Timestamp)}
export SOURCE_DATE_EPOCH
# No build rule depends on the date, so what was built with another one is built again.
stamp=build/package/source-date-epoch
clean=()
[[ $(cat "$stamp" 2>/dev/null) == "$SOURCE_DATE_EPOCH" ]] || clean=(--clean-first)
cmake --build --preset package "${clean[@]}"
echo "$SOURCE_DATE_EPOCH" >"$stamp"
rm -f build/package/vexhollow_*.deb
# CPack gives the folders it stages, and the archive's own members, the modes its umask leaves.
(umask 022 && cd build/package && cpack -G DEB >/dev/null)
package=$(ls build/package/vexhollow_*.deb)
echo "build-deb: $package, maintainer: $(dpkg-deb -f "$package" Maintainer)"
