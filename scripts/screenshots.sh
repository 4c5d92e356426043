#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Remakes every picture in docs/ from the current build: the real window, played off screen
# through the tests' window fixture over the pictures in media/, each picture taken by the
# window's own grab (tests/ui/screenshots.cpp says which play each one shows).
# Usage: scripts/screenshots.sh [BUILD_FOLDER]   (default build/default, the default preset's)
source "$(dirname "$0")/common.sh"
off_screen_and_silent

build=${1:-build/default}

cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target ui_screenshots
"$build/tests/ui/ui_screenshots" --gtest_brief=1 docs
# The window as it opens on a screen scaled by 2, beside the one at 1.
QT_SCALE_FACTOR=2 "$build/tests/ui/ui_screenshots" --gtest_brief=1 --gtest_filter=Screenshots.Start docs
echo "screenshots: docs/start.png docs/start@2x.png docs/spin.png docs/win.png docs/paytable.png docs/menu.png docs/session.png"
