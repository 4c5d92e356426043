// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/decode_once.h"

namespace vex {

// Bigger files are not read at all: no cue comes near this, and a huge or sparse file must not
// be read into memory.
inline constexpr std::int64_t kLargestCueFile = 64 * 1024 * 1024;

// The sound of a cue file (named relative to the working directory, read afresh at every call)
// in kOutputFormat. A file that is missing, too big or not a decodable wave gives the program's
// built-in copy of the cue with the same name; if there is none either, the sound is empty.
std::vector<std::int16_t> loadCueSound(const std::string& file);

// Loads cue sounds as loadCueSound does, reading the file at every call, but decodes only bytes
// that differ from those it last decoded from the same file: a snap read thirty times a play is
// decoded once. A rewritten file gives its new sound, a damaged one the built-in copy. The sound
// stays valid until the next call. For one thread.
class CueSoundReader {
public:
    const std::vector<std::int16_t>& read(const std::string& file);

private:
    // Nothing when the file cannot be read or decoded.
    const std::vector<std::int16_t>* soundOf(const QString& path);

    DecodeOnce<std::vector<std::int16_t>> sounds_;
};

}  // namespace vex
