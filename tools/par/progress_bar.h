// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace vex::par {

// A bar on stderr for runs that take long enough to wonder about; short runs print nothing.
class ProgressBar {
public:
    explicit ProgressBar(std::string label, std::FILE* out = stderr);
    ~ProgressBar();  // clears the bar

    void update(double done);  // 0..1

private:
    using Clock = std::chrono::steady_clock;
    std::string label_;
    std::FILE* out_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_{};
    bool drawn_ = false;
};

}  // namespace vex::par
