#!/usr/bin/env bash
# Builds the Debian package (build/deb/vexhollow_<version>_<arch>.deb) from a build without
# tests or benchmarks, since packaging builds every target of its build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build=build/deb
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXHOLLOW_BUILD_TESTS=OFF -DVEXHOLLOW_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j 2
(cd "$build" && cpack -G DEB)
