// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace vex {

// The median of the latest values added: steady against a few far off, while following a change
// that lasts for half of them.
class RecentMedian {
public:
    static constexpr std::size_t kKept = 15;

    void add(std::int64_t value)
    {
        values_[next_] = value;
        next_ = (next_ + 1) % kKept;
        count_ = std::min(count_ + 1, kKept);
    }

    bool empty() const { return count_ == 0; }

    // Of the values added; 0 before the first.
    std::int64_t median() const
    {
        std::array<std::int64_t, kKept> sorted = values_;
        const auto kept = sorted.begin() + static_cast<std::ptrdiff_t>(count_);
        const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(count_ / 2);
        std::nth_element(sorted.begin(), middle, kept);
        return count_ == 0 ? 0 : *middle;
    }

private:
    std::array<std::int64_t, kKept> values_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};

}  // namespace vex
