#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Regenerates the game's pictures, sounds and icons in media/ from tools/media.
# The output is deterministic: running it on unchanged sources leaves media/ unchanged.
source "$(dirname "$0")/common.sh"

cmake --preset media >/dev/null
cmake --build --preset media
build/media/tools/media/vexhollow-media media
