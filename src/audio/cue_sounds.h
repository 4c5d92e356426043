// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/decode_once.h"
#include "machine/ports.h"

namespace vex {

class AudioOutput;

// Bigger files are not read at all: no cue comes near this, and a huge or sparse file must not
// be read into memory.
inline constexpr std::int64_t kLargestCueFile = 64 * 1024 * 1024;

// The sound of a cue file (named relative to the working directory) in kOutputFormat. A file that
// is missing, too big or not a decodable wave gives the program's built-in copy of the cue with
// the same name; if there is none either, the sound is empty.
std::vector<std::int16_t> loadCueSound(const std::string& file);

// The machine's cues turned into sound on the one output of the program, one at a time.
class CueSounds final : public CuePlayer {
public:
    explicit CueSounds(AudioOutput& output);

    // Hands the cue's sound to the output and returns once the output has played it up to the
    // point where the next sound follows without a gap (AudioOutput::play). Muted, the output is
    // handed silence of the sound's length instead, so the cues keep their pace and order.
    void play(Cue cue) override;

    // From the next cue on; a cue already handed over plays to its end. Sounding at first.
    void setMuted(bool muted);
    bool isMuted() const;

    // The sound play(cue) hands over: the cue's file (kCues) as it is now, read at every call as
    // loadCueSound reads it, but decoded only when its bytes differ from those last decoded, so
    // that a snap read thirty times a play is decoded once. A rewritten file gives its new sound,
    // a damaged one the built-in copy. Valid until the next call.
    const std::vector<std::int16_t>& soundOf(Cue cue);

private:
    AudioOutput& output_;
    DecodeOnce<std::vector<std::int16_t>> sounds_;
    bool muted_ = false;
    // Every sample zero. It only grows, so once it has held the longest cue a muted cue costs no
    // more than a sounding one.
    std::vector<std::int16_t> silence_;
};

}  // namespace vex
