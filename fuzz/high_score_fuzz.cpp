// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Any bytes in "Print.txt": only a whole number is taken, the file reads as the parser
// reads the same bytes, and what is taken is written back as the same number.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_file.h"
#include "machine/high_score_file.h"

namespace {
// Longer than any 64-bit number with its sign: the file read may stop early on such an
// item, so only shorter first items must read exactly as the parser reads them.
constexpr std::size_t kLongestNumber = 20;

std::string_view firstItem(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \r\n");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_first_of(" ,\r\n", begin) - begin);
}

// A whole number: one optional sign, then decimal digits only.
bool isWholeNumber(std::string_view item)
{
    if (item.starts_with('+') || item.starts_with('-')) {
        item.remove_prefix(1);
    }
    return !item.empty() && item.find_first_not_of("0123456789") == std::string_view::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view item = firstItem(text);
    const auto parsed = vex::parseHighScore(text);
    if (parsed && !isWholeNumber(item)) {
        __builtin_trap();
    }
    if (parsed && vex::parseHighScore(vex::highScoreLine(*parsed)) != parsed) {
        __builtin_trap();
    }
    const std::int64_t read = vex::readHighScore(vex::fuzz::fileHolding(data, size));
    if (item.size() <= kLongestNumber && read != parsed.value_or(0)) {
        __builtin_trap();
    }
    return 0;
}
