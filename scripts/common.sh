# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# The start of every command a person runs from scripts/, bench/ and packaging/, sourced as its
# first line:   source "$(dirname "$0")/common.sh"   (from bench/ or packaging/: ../scripts/)
# The command stops at the first failure, works from the project's root whatever folder it was
# started in, has every Debian package it needs (setup.sh installs what is missing) and builds
# and tests with every core unless CMAKE_BUILD_PARALLEL_LEVEL or CTEST_PARALLEL_LEVEL is set.
# The helpers that the tests themselves run (check-licence-headers.sh, sound-server.sh) install
# nothing and do not source it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# For a command whose programs need neither a display nor a sound device.
off_screen_and_silent() {
  export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
}
