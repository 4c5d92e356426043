// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "session_odds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <numeric>
#include <vector>

#include "play_odds.h"
#include "price.h"
#include "session_ranges.h"

namespace vex {

namespace {

__extension__ using Wide = unsigned __int128;

// One play's outcomes in units of the greatest common divisor of the price and every win, so a
// session's total win is a whole number of units and its distribution an array indexed by it.
struct UnitOdds {
    std::int64_t pricePerUnit = 1;
    std::vector<std::size_t> winUnits;  // each win of PlayOdds, in units
    std::vector<double> chances;        // the chance of each
    double mean = 0;                    // units
    double variance = 0;                // units squared
    double returnPercent = 0;           // the exact mean over the price, in percent
};

UnitOdds computeUnitOdds()
{
    const PlayOdds odds = exactPlayOdds();
    std::int64_t unit = kPriceOfPlay;
    for (const WinChance& chance : odds.wins) {
        unit = std::gcd(unit, chance.win);
    }
    UnitOdds units;
    units.pricePerUnit = kPriceOfPlay / unit;
    // The mean and variance in whole numbers over the denominator, exact before the one division.
    Wide sum = 0;
    Wide sumOfSquares = 0;
    Wide creditSum = 0;
    for (const WinChance& chance : odds.wins) {
        const auto winUnits = static_cast<Wide>(chance.win / unit);
        units.winUnits.push_back(static_cast<std::size_t>(winUnits));
        units.chances.push_back(static_cast<double>(chance.numerator) / static_cast<double>(odds.denominator));
        sum += chance.numerator * winUnits;
        sumOfSquares += chance.numerator * winUnits * winUnits;
        creditSum += chance.numerator * static_cast<Wide>(chance.win);
    }
    const auto denominator = static_cast<double>(odds.denominator);
    units.mean = static_cast<double>(sum) / denominator;
    units.variance = static_cast<double>(static_cast<Wide>(odds.denominator) * sumOfSquares - sum * sum) /
                     (denominator * denominator);
    units.returnPercent = static_cast<double>(creditSum) / denominator / static_cast<double>(kPriceOfPlay) * 100.0;
    return units;
}

const UnitOdds& unitOdds()
{
    static const UnitOdds odds = computeUnitOdds();
    return odds;
}

// The distribution of a total win in units, exact below a cap: chance[k] is the chance of a
// total of k units, k < cap, and what the entries leave to 1 is the chance of the cap or more.
// Wins are never negative, so min(a + b, cap) = min(min(a, cap) + min(b, cap), cap): the
// entries below the cap stay exact however often capped totals are added.
struct CappedDistribution {
    std::vector<double> chance;  // at most cap entries, trailing zeros dropped
};

using Complex = std::complex<double>;

// The radix-2 Fourier transform of every power-of-two length up to the largest it is made for.
class FourierTransform {
public:
    explicit FourierTransform(std::size_t largest) : roots_(std::max<std::size_t>(largest, 2) - 1)
    {
        // exp(-2 pi i k / L), k < L / 2, for each length L from offset L / 2 - 1: a stage reads its
        // roots in a row, and each comes from its own angle, so rounding does not build up.
        for (std::size_t half = 1; 2 * half <= largest; half *= 2) {
            for (std::size_t k = 0; k < half; ++k) {
                roots_[half - 1 + k] =
                    std::polar(1.0, -std::numbers::pi * static_cast<double>(k) / static_cast<double>(half));
            }
        }
    }

    // In place; the length a power of two up to the largest. Backward is unscaled.
    void forward(std::vector<Complex>& values) const { transform(values, false); }
    void backward(std::vector<Complex>& values) const { transform(values, true); }

private:
    void transform(std::vector<Complex>& values, bool backward) const
    {
        const std::size_t n = values.size();
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1) {
                j ^= bit;
            }
            j ^= bit;
            if (i < j) {
                std::swap(values[i], values[j]);
            }
        }
        const double sign = backward ? -1.0 : 1.0;
        for (std::size_t half = 1; half < n; half *= 2) {
            const Complex* roots = &roots_[half - 1];
            for (std::size_t start = 0; start < n; start += 2 * half) {
                Complex* low = &values[start];
                Complex* high = low + half;
                for (std::size_t k = 0; k < half; ++k) {
                    const double wr = roots[k].real();
                    const double wi = sign * roots[k].imag();
                    // Written out, so no call checks for infinities the data cannot hold.
                    const Complex turned{wr * high[k].real() - wi * high[k].imag(),
                                         wr * high[k].imag() + wi * high[k].real()};
                    high[k] = low[k] - turned;
                    low[k] += turned;
                }
            }
        }
    }

    std::vector<Complex> roots_;
};

void dropTrailingZeros(std::vector<double>& chance)
{
    while (!chance.empty() && chance.back() <= 0.0) {
        chance.pop_back();
    }
}

// The distribution of the sum of two independent totals, through the Fourier transform.
CappedDistribution square(const CappedDistribution& d, std::size_t cap, const FourierTransform& fourier)
{
    const std::size_t length = std::min(2 * d.chance.size() - 1, cap);
    std::vector<Complex> values(std::bit_ceil(2 * d.chance.size() - 1));
    std::copy(d.chance.begin(), d.chance.end(), values.begin());
    fourier.forward(values);
    for (Complex& v : values) {
        v = Complex{v.real() * v.real() - v.imag() * v.imag(), 2.0 * v.real() * v.imag()};
    }
    fourier.backward(values);
    CappedDistribution result;
    result.chance.resize(length);
    const double scale = 1.0 / static_cast<double>(values.size());
    for (std::size_t k = 0; k < length; ++k) {
        // Rounding leaves about 1e-16 where the chance is 0, sometimes below it.
        result.chance[k] = std::max(0.0, values[k].real() * scale);
    }
    dropTrailingZeros(result.chance);
    return result;
}

// One more play added: a sparse sum over the few wins of a play.
CappedDistribution addPlay(const CappedDistribution& d, std::size_t cap)
{
    const UnitOdds& odds = unitOdds();
    CappedDistribution result;
    result.chance.assign(std::min(d.chance.size() + odds.winUnits.back(), cap), 0.0);
    for (std::size_t w = 0; w < odds.winUnits.size(); ++w) {
        const std::size_t shift = odds.winUnits[w];
        for (std::size_t k = 0; k < d.chance.size() && k + shift < result.chance.size(); ++k) {
            result.chance[k + shift] += odds.chances[w] * d.chance[k];
        }
    }
    dropTrailingZeros(result.chance);
    return result;
}

// The smallest total x with P(total <= x) >= p, the cap when the entries below it do not reach p.
std::size_t percentile(const CappedDistribution& d, double p, std::size_t cap)
{
    double below = 0;
    for (std::size_t k = 0; k < d.chance.size(); ++k) {
        below += d.chance[k];
        if (below >= p) {
            return k;
        }
    }
    return cap;
}

double percentOf(std::size_t totalUnits, std::int64_t plays)
{
    return static_cast<double>(totalUnits) / static_cast<double>(plays * unitOdds().pricePerUnit) * 100.0;
}

}  // namespace

double longRunReturnPercent() { return unitOdds().returnPercent; }

ReturnRange exactSessionReturnRange(std::int64_t plays)
{
    if (plays < 1) {
        return {};
    }
    const UnitOdds& odds = unitOdds();
    // Cantelli: P(total >= mean + k sd) <= 1 / (1 + k^2), 1/50 for k = 7, below the 1/40 above
    // the 97.5th percentile; so both percentiles lie below this cap and come out exact.
    const auto n = static_cast<double>(plays);
    const auto cap = static_cast<std::size_t>(std::ceil(n * odds.mean + 7.0 * std::sqrt(n * odds.variance))) + 1;

    // Left to right through the bits of the number of plays: square for each bit, add a play for
    // each 1, so only the sparse play is ever added to a long distribution.
    const FourierTransform fourier(std::bit_ceil(2 * cap));
    CappedDistribution total{{1.0}};
    const auto count = static_cast<std::uint64_t>(plays);
    for (auto bit = static_cast<int>(std::bit_width(count)) - 1; bit >= 0; --bit) {
        total = square(total, cap, fourier);
        if (((count >> bit) & 1U) != 0) {
            total = addPlay(total, cap);
        }
    }
    // The percentiles of a discrete total: the smallest x with P(total <= x) >= p.
    return {percentOf(percentile(total, 0.025, cap), plays), percentOf(percentile(total, 0.975, cap), plays)};
}

ReturnRange normalSessionReturnRange(std::int64_t plays)
{
    if (plays < 1) {
        return {};
    }
    const UnitOdds& odds = unitOdds();
    const double spread = kZ95 * std::sqrt(odds.variance / static_cast<double>(plays));
    const double toPercent = 100.0 / static_cast<double>(odds.pricePerUnit);
    return {(odds.mean - spread) * toPercent, (odds.mean + spread) * toPercent};
}

ReturnRange sessionReturnRange(std::int64_t plays)
{
    return plays < kNormalRangeFromPlays ? exactSessionReturnRange(plays) : normalSessionReturnRange(plays);
}

}  // namespace vex
