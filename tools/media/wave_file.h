// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vex::media {

inline constexpr int kSampleRate = 44100;

// Mono sound as samples in -1..1 at kSampleRate.
using Sound = std::vector<float>;

// A complete RIFF/WAVE file: PCM, 16-bit, mono, 44.1 kHz. Samples beyond -1..1 are clamped.
std::vector<std::uint8_t> waveFileBytes(const Sound& sound);

bool writeWaveFile(const std::string& path, const Sound& sound);

}  // namespace vex::media
