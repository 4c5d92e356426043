#!/usr/bin/env bash
# Regenerates the game's pictures, sounds and icons in media/ from tools/media.
# The output is deterministic: running it on unchanged sources leaves media/ unchanged.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build=build/media
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXHOLLOW_BUILD_TESTS=OFF -DVEXHOLLOW_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j 2 --target vexhollow-media
"$build/tools/media/vexhollow-media" media
