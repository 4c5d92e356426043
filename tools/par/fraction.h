// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <numeric>
#include <string>

namespace vex::par {

// An exact chance or amount, kept in integers until it is printed.
struct Fraction {
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;

    Fraction reduced() const
    {
        const std::uint64_t common = std::gcd(numerator, denominator);
        return common == 0 ? *this : Fraction{numerator / common, denominator / common};
    }
    double value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
    std::string text() const
    {
        const Fraction r = reduced();
        return std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
    }
    friend bool operator==(const Fraction& a, const Fraction& b)
    {
        const Fraction x = a.reduced();
        const Fraction y = b.reduced();
        return x.numerator == y.numerator && x.denominator == y.denominator;
    }
};

}  // namespace vex::par
