// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>

#include "machine/credits.h"

namespace vex {
namespace {

struct CounterCase {
    const char* name;
    Counter counter;
    std::int64_t value;
    // A view, so it must point at text that outlives the case; the string literals below do.
    std::string_view text;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class CounterTextTest : public ::testing::TestWithParam<CounterCase> {};

// The sign place is one character, a space or a minus, so the number starts in the same column for
// either sign.
TEST_P(CounterTextTest, CaptionThenSignPlaceThenNumber)
{
    EXPECT_EQ(counterText(GetParam().counter, GetParam().value), GetParam().text);
}

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
// Has no positive counterpart in 64 bits, so printing a minus and then the negated value would
// overflow.
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

// Credit goes to exponent form at ten million, with seven significant digits and trailing zeros
// dropped. 123,456,750 is 1.2345675E+08 and its half rounds up to 1.234568; 999,999,950 is
// 9.9999995E+08, which rounds to 10 and so becomes 1E+09. HiScore stays plain in each of its rows,
// down to the smallest value. The eight spaces before WIN are part of the text and are compared
// too.
INSTANTIATE_TEST_SUITE_P(
    Counters, CounterTextTest,
    ::testing::Values(CounterCase{"NoCredits", Counter::Credit, 0, "CREDITS: 0"},
                      CounterCase{"Credits100", Counter::Credit, 100, "CREDITS: 100"},
                      CounterCase{"LargestPlainBalance", Counter::Credit, 9'999'990, "CREDITS: 9999990"},
                      CounterCase{"TenMillionInExponentForm", Counter::Credit, 10'000'000, "CREDITS: 1E+07"},
                      CounterCase{"SeventhDigitKept", Counter::Credit, 10'000'010, "CREDITS: 1.000001E+07"},
                      CounterCase{"SevenSignificantDigits", Counter::Credit, 12'345'670, "CREDITS: 1.234567E+07"},
                      CounterCase{"EighthDigitRoundsHalfUp", Counter::Credit, 123'456'750, "CREDITS: 1.234568E+08"},
                      CounterCase{"EighthDigitBelowHalfDropped", Counter::Credit, 123'456'740, "CREDITS: 1.234567E+08"},
                      CounterCase{"RoundingCarriesIntoTheExponent", Counter::Credit, 999'999'950, "CREDITS: 1E+09"},
                      CounterCase{"LargestBalance", Counter::Credit, kLargest, "CREDITS: 9.223372E+18"},
                      CounterCase{"NoWin", Counter::Win, 0, "        WIN: 0"},
                      CounterCase{"WinTwenty", Counter::Win, 20, "        WIN: 20"},
                      CounterCase{"FiveWilds", Counter::Win, 10000, "        WIN: 10000"},
                      CounterCase{"NegativeHighScoreTakesTheSignPlace", Counter::HiScore, -5, "HISCORE:-5"},
                      CounterCase{"HighScoreBeyond16Bits", Counter::HiScore, 32768, "HISCORE: 32768"},
                      CounterCase{"HighScoreStaysPlainPastTenMillion", Counter::HiScore, 12'345'678,
                                  "HISCORE: 12345678"},
                      CounterCase{"SmallestHighScore", Counter::HiScore, kSmallest, "HISCORE:-9223372036854775808"}),
    [](const ::testing::TestParamInfo<CounterCase>& row) { return row.param.name; });

}  // namespace
}  // namespace vex
