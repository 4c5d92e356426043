#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Lists every source file of the project that does not name its licence, and fails if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

missing=$(find . -path ./build -prune -o -path ./.git -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.cmake' -o -name CMakeLists.txt \
     -o -name '*-launch.in' -o -path ./.ci/run \) \
  -exec grep -L 'SPDX-License-Identifier: GPL-3.0-or-later' {} +) || true
if [[ -n $missing ]]; then
  echo "These files do not name their licence (SPDX-License-Identifier: GPL-3.0-or-later):"
  echo "$missing"
  exit 1
fi
