#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Builds the Debian package (build/package/vexhollow_<version>_<arch>.deb) from the package
# preset, which builds only what the package ships, with the hardening flags Debian builds
# its own packages with. The maintainer named in it comes from DEBFULLNAME and DEBEMAIL
# (see cmake/install.cmake).
source "$(dirname "$0")/../scripts/common.sh"

flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake --preset package -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build --preset package
rm -f build/package/vexhollow_*.deb
(cd build/package && cpack -G DEB >/dev/null)
package=$(ls build/package/vexhollow_*.deb)
echo "build-deb: $package, maintainer: $(dpkg-deb -f "$package" Maintainer)"
