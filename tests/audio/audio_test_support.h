// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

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

}  // namespace vex::test
