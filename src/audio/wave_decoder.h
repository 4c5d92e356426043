// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace vex {

// A cue longer than this is cut: it bounds the memory a tiny, slow-rate file can expand to.
inline constexpr std::chrono::minutes kLongestCue{1};

// The sound of a wave file's bytes in kOutputFormat, or nothing when it is no wave file that can
// be decoded. A file that ends before its header says keeps what is there, and what a header
// announces reserves no more memory than the file holds. The sound is cut at `longest`; its
// conversion takes time in proportion to its length.
std::optional<std::vector<std::int16_t>> decodeWave(const QByteArray& bytes,
                                                    std::chrono::milliseconds longest = kLongestCue);

}  // namespace vex
