// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "credits.h"

namespace vex {

namespace {
// Turns credit amounts into the text the counters show. The plain and exponent forms share one
// sign place and one source of digits, so they differ only in how the magnitude is written. A
// balance switches form by its size on either side of zero, while other counters keep every digit.
constexpr std::int64_t kPlainLimit = 10'000'000;
constexpr std::size_t kSignificantDigits = 7;

std::string signPlace(std::int64_t value) { return value < 0 ? "-" : " "; }

std::string magnitudeDigits(std::int64_t value)
{
    // Through unsigned, so the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return std::to_string(magnitude);
}
}  // namespace

std::string numberText(std::int64_t value) { return signPlace(value) + magnitudeDigits(value); }

std::string balanceNumberText(std::int64_t credits)
{
    if (credits > -kPlainLimit && credits < kPlainLimit) {
        return numberText(credits);
    }
    std::string digits = magnitudeDigits(credits);
    int exponent = static_cast<int>(digits.size()) - 1;
    // From the limit on there are at least 8 digits, so index 7 exists; it is read before the
    // resize drops it.
    const bool roundUp = digits[kSignificantDigits] >= '5';
    digits.resize(kSignificantDigits);
    if (roundUp) {
        std::size_t i = digits.size();
        // Carries through nines: 12,999,996 keeps 1299999, rounds to 1300000 and reads " 1.3E+07".
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        // All seven were nines: 99,999,995 becomes 1000000 with the exponent raised from 7 to 8, "
        // 1E+08".
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    // The leading digit is never 0, so at least one digit stays.
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) {
        mantissa += '.' + digits.substr(1);
    }
    std::string exponentText = std::to_string(exponent);
    if (exponentText.size() < 2) {
        exponentText.insert(0, "0");
    }
    return signPlace(credits) + mantissa + "E+" + exponentText;
}

std::string counterText(Counter counter, std::int64_t value)
{
    const std::string number = counter == Counter::Credit ? balanceNumberText(value) : numberText(value);
    return std::string(kCounters[counterIndex(counter)].caption) + number;
}

}  // namespace vex
