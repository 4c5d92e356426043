#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vex {

// Bigger files are not read at all: no cue comes near this, and a huge or sparse file must not
// be read into memory.
inline constexpr std::int64_t kLargestCueFile = 64 * 1024 * 1024;

// The sound of a cue file (named relative to the working directory, read afresh at every call)
// in kOutputFormat. A file that is missing, too big or not a decodable wave gives the program's
// built-in copy of the cue with the same name; if there is none either, the sound is empty.
std::vector<std::int16_t> loadCueSound(const std::string& file);

}  // namespace vex
