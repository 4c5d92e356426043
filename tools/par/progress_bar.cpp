// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "progress_bar.h"

#include <utility>

namespace vex::par {

namespace {
// Draws a text bar over itself on one line, silent for the first second after construction and
// then at most five times a second; the destructor wipes it if it was ever drawn.
constexpr auto kQuietFor = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr int kWidth = 40;
}  // namespace

ProgressBar::ProgressBar(std::string label, std::FILE* out) : label_(std::move(label)), out_(out) {}

ProgressBar::~ProgressBar()
{
    if (drawn_) {
        // The bar takes 48 characters besides the label, so 50 blanks cover it.
        std::fprintf(out_, "\r%*s\r", static_cast<int>(label_.size()) + kWidth + 10, "");
        std::fflush(out_);
    }
}

void ProgressBar::update(double done)
{
    const Clock::time_point now = Clock::now();
    if (now - start_ < kQuietFor || now - lastDrawn_ < kRedrawEvery) {
        return;
    }
    lastDrawn_ = now;
    drawn_ = true;
    // `done` must stay within 0..1, or a count below turns negative.
    const int filled = static_cast<int>(done * kWidth);
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(kWidth - filled), '.');
    std::fprintf(out_, "\r%s [%s] %3d%%", label_.c_str(), bar.c_str(), static_cast<int>(done * 100));
    std::fflush(out_);
}

}  // namespace vex::par
