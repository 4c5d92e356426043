#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Installs the Debian packages that building, running and testing the game need.
# Only what is missing is installed, so a second run does nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config git dpkg-dev file
  qt6-base-dev qt6-svg-dev qt6-base-private-dev
  libsdl2-dev
  pulseaudio pulseaudio-utils stress-ng
  pipewire pipewire-bin wireplumber pipewire-pulse
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation fontconfig
  xvfb xauth xdotool x11-utils imagemagick sox
  clang libclang-rt-14-dev clang-format valgrind
  help2man lintian desktop-file-utils appstream python3-debian
  # The package built twice: a French locale compiled from Debian's sources, and what differs
  # shown by diffoscope.
  locales diffoscope-minimal
  # The desktop sessions of the tests: the accessibility bus and its Python client, a headless
  # Wayland compositor with Qt's Wayland platform, and the Orca screen reader.
  dbus at-spi2-core python3-pyatspi procps weston qt6-wayland orca
  # The picture against the sound: the X server read through xcb, the sink's monitor through
  # PulseAudio's client library.
  libxcb1-dev libpulse-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
