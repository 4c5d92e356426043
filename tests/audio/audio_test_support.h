// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "audio/cue_sounds.h"
#include "rules/cues.h"
#include "working_folder.h"

namespace vex::test {

// The output may end a cue's wait while three 10 ms device periods are still to sound: the two
// it asks for the next sound ahead of, and the one the device is playing.
inline constexpr auto kEarlyEnd = std::chrono::milliseconds(30);
// A cue's wait ends before its sound does; this much after it is allowed for a busy machine and
// the sanitizers, and still fails an output that misses a sound's end and waits out its
// half-second poll or its stall allowance. A late hand-over is caught in the played stream
// instead, where load cannot blur it (ConsecutiveSoundsLeaveNoGapInThePlayedStream).
inline constexpr auto kLateEnd = std::chrono::milliseconds(250);

template <typename Action>
std::chrono::milliseconds timeOf(Action action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Each test in a fresh, empty working folder, as cue files are named relative to it.
class InFreshWorkingFolder : public ::testing::Test {
protected:
    WorkingFolder folder_;
};

// A play of 30 snaps of 50 ms and the win cue of 250 ms, 1750 ms in all, sounding or muted,
// between two sounding win cues: muted, nothing of it is heard, yet it keeps its place in the
// stream, so the last win cue starts 2000 ms after the first either way. Every output is checked
// over these rows.
struct SwitchedPlay {
    const char* name;
    bool muted;
    const char* heard;  // between the two win cues around it: s a snap, W the win cue
};

inline const SwitchedPlay kSwitchedPlays[] = {
    {"Sounding", false, "ssssssssssssssssssssssssssssssW"},
    {"Muted", true, ""},
};

inline void PrintTo(const SwitchedPlay& row, std::ostream* out) { *out << row.name; }

inline std::string nameOf(const ::testing::TestParamInfo<SwitchedPlay>& row) { return row.param.name; }

// Plays the first win cue, the play as the row says, and the last win cue; returns how long the
// play took. Snaps and win cues are `snap.wav` and `3KINDS.wav` of the working folder.
inline std::chrono::milliseconds playBetweenWinCues(CueSounds& cues, const SwitchedPlay& row)
{
    cues.play(Cue::ThreeOfAKind);
    cues.setMuted(row.muted);
    const std::chrono::milliseconds took = timeOf([&] {
        for (int snap = 0; snap < 30; ++snap) {
            cues.play(Cue::Snap);
        }
        cues.play(Cue::ThreeOfAKind);
    });
    cues.setMuted(false);
    cues.play(Cue::ThreeOfAKind);
    return took;
}

}  // namespace vex::test
