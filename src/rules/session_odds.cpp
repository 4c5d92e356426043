// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "session_odds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "play_odds.h"
#include "price.h"
#include "session_ranges.h"

namespace vex {

namespace {

__extension__ using Wide = unsigned __int128;

// One play's cumulants from the second to the sixth, in units.
struct Cumulants {
    double second = 0;
    double third = 0;
    double fourth = 0;
    double fifth = 0;
    double sixth = 0;
};

// One play's outcomes in units of the greatest common divisor of the price and every win, so a
// session's total win is a whole number of units and its distribution an array indexed by it.
struct UnitOdds {
    std::int64_t pricePerUnit = 1;
    std::vector<std::int64_t> winUnits;  // each win of PlayOdds, in units, smallest first
    std::vector<double> chances;         // the chance of each
    double mean = 0;                     // units
    Cumulants cumulants;                 // units to the powers 2 to 6
    double returnPercent = 0;            // the exact mean over the price, in percent
};

Cumulants cumulantsOf(const UnitOdds& odds)
{
    // The central moments first, each from the deviations themselves, so no large raw moments
    // cancel.
    std::array<double, 7> moment{};
    for (std::size_t w = 0; w < odds.winUnits.size(); ++w) {
        const double deviation = static_cast<double>(odds.winUnits[w]) - odds.mean;
        double power = odds.chances[w];
        for (double& m : moment) {
            m += power;
            power *= deviation;
        }
    }
    const double m2 = moment[2];
    const double m3 = moment[3];
    const double m4 = moment[4];
    const double m5 = moment[5];
    const double m6 = moment[6];
    return {m2, m3, m4 - 3 * m2 * m2, m5 - 10 * m3 * m2, m6 - 15 * m4 * m2 - 10 * m3 * m3 + 30 * m2 * m2 * m2};
}

UnitOdds computeUnitOdds()
{
    const PlayOdds odds = exactPlayOdds();
    std::int64_t unit = kPriceOfPlay;
    for (const WinChance& chance : odds.wins) {
        unit = std::gcd(unit, chance.win);
    }
    UnitOdds units;
    units.pricePerUnit = kPriceOfPlay / unit;
    // The mean in whole numbers over the denominator, exact before the one division.
    Wide sum = 0;
    Wide creditSum = 0;
    for (const WinChance& chance : odds.wins) {
        units.winUnits.push_back(chance.win / unit);
        units.chances.push_back(static_cast<double>(chance.numerator) / static_cast<double>(odds.denominator));
        sum += chance.numerator * static_cast<Wide>(chance.win / unit);
        creditSum += chance.numerator * static_cast<Wide>(chance.win);
    }
    const auto denominator = static_cast<double>(odds.denominator);
    units.mean = static_cast<double>(sum) / denominator;
    units.cumulants = cumulantsOf(units);
    units.returnPercent = static_cast<double>(creditSum) / denominator / static_cast<double>(kPriceOfPlay) * 100.0;
    return units;
}

const UnitOdds& unitOdds()
{
    static const UnitOdds odds = computeUnitOdds();
    return odds;
}

// K(theta) = ln E exp(theta d (win - mean)) of one play, d = 1 above the mean and -1 below, with
// its first two derivatives.
struct CumulantGenerating {
    double value = 0;
    double slope = 0;
    double curvature = 0;
};

CumulantGenerating cumulantGeneratingAt(double theta, double direction)
{
    const UnitOdds& odds = unitOdds();
    // Each exponent less the largest, so none overflows.
    double largest = -std::numeric_limits<double>::infinity();
    for (const std::int64_t win : odds.winUnits) {
        largest = std::max(largest, theta * direction * (static_cast<double>(win) - odds.mean));
    }
    double sum = 0;
    double firstMoment = 0;
    double secondMoment = 0;
    for (std::size_t w = 0; w < odds.winUnits.size(); ++w) {
        const double deviation = direction * (static_cast<double>(odds.winUnits[w]) - odds.mean);
        const double weight = odds.chances[w] * std::exp(theta * deviation - largest);
        sum += weight;
        firstMoment += weight * deviation;
        secondMoment += weight * deviation * deviation;
    }
    const double slope = firstMoment / sum;
    return {largest + std::log(sum), slope, secondMoment / sum - slope * slope};
}

// A deviation t of the total of `plays` plays from its mean, in the direction d, with
// P(d (total - mean) >= t) <= exp(-logOdds), by Chernoff's bound with the play's own cumulant
// generating function K: the chance is at most exp(-plays (theta K'(theta) - K(theta))) for
// t = plays K'(theta), and theta K' - K rises with theta towards -ln of the chance of the extreme
// win. Empty when the bound cannot get that low, short of every play paying that win.
std::optional<double> chernoffDeviation(std::int64_t plays, double logOdds, double direction)
{
    const UnitOdds& odds = unitOdds();
    const double rate = logOdds / static_cast<double>(plays);
    const double extremeChance = direction > 0 ? odds.chances.back() : odds.chances.front();
    if (rate >= -std::log(extremeChance)) {
        return std::nullopt;
    }
    // theta K' - K less the rate, and its slope theta K''.
    auto excessAt = [&](double theta) {
        const CumulantGenerating k = cumulantGeneratingAt(theta, direction);
        return std::pair{theta * k.slope - k.value - rate, theta * k.curvature};
    };
    // Bracketed from the normal law's theta, then Newton's steps within the bracket; the answer
    // is taken where the excess is not below 0, so the bound holds however far the search got.
    double low = 0;
    double high = std::sqrt(2 * rate / odds.cumulants.second);
    while (excessAt(high).first < 0) {
        low = high;
        high *= 2;
    }
    double theta = high;
    for (int step = 0; step < 60; ++step) {
        const auto [excess, slope] = excessAt(theta);
        if (excess >= 0) {
            high = theta;
            if (excess <= 1e-9 * rate) {
                break;
            }
        } else {
            low = theta;
        }
        const double newton = theta - excess / slope;
        theta = newton > low && newton < high ? newton : (low + high) / 2;
    }
    return static_cast<double>(plays) * cumulantGeneratingAt(high, direction).slope;
}

// A run of totals in units, first to last.
struct Window {
    std::int64_t first = 0;
    std::int64_t last = 0;
    // Where the tail above begins: the totals above it have a chance within the budget. Above
    // the last, up to here, lie those above the session's highest kept total.
    std::int64_t tailFrom = 0;
};

std::size_t widthOf(Window window) { return static_cast<std::size_t>(window.last - window.first + 1); }

// The highest total the exact distribution keeps: P(total > it) <= 1/50, below the 1/40 above
// the 97.5th percentile, so both percentiles lie at or below it. Wins are never negative, so
// min(a + b, h) = min(min(a, h) + min(b, h), h): totals up to it stay exact however often totals
// above it are left out.
std::int64_t highestTotalKept(std::int64_t plays)
{
    const UnitOdds& odds = unitOdds();
    const std::int64_t top = plays * odds.winUnits.back();
    const std::optional<double> above = chernoffDeviation(plays, std::log(50.0), 1.0);
    if (!above) {
        return top;
    }
    return std::min(top, static_cast<std::int64_t>(std::floor(static_cast<double>(plays) * odds.mean + *above)));
}

// The chance the exact distribution may misplace in all: far below any gap between a cumulative
// chance and 2.5 % or 97.5 % that could set a percentile.
constexpr double kMisplacedChance = 1e-12;

// The totals of `plays` plays kept on the way to a session of `sessionPlays`. A step moves at
// most twice the chance of the totals outside its window (left out, or wrapped onto the window),
// and the squarings after a step of m plays double what it moved at most sessionPlays / m times
// over: so each side of the window holds out at most kMisplacedChance m / (8 bits sessionPlays),
// and the session's at most 2 bits steps misplace at most kMisplacedChance in all.
Window windowOf(std::int64_t plays, std::int64_t sessionPlays, std::int64_t highest)
{
    const UnitOdds& odds = unitOdds();
    const auto steps = 8.0 * static_cast<double>(std::bit_width(static_cast<std::uint64_t>(sessionPlays)));
    const double logOdds =
        std::log(steps * static_cast<double>(sessionPlays) / (kMisplacedChance * static_cast<double>(plays)));
    const double mean = static_cast<double>(plays) * odds.mean;
    Window window{0, 0, plays * odds.winUnits.back()};
    if (const std::optional<double> below = chernoffDeviation(plays, logOdds, -1.0)) {
        window.first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(mean - *below)));
    }
    if (const std::optional<double> above = chernoffDeviation(plays, logOdds, 1.0)) {
        window.tailFrom = std::min(window.tailFrom, static_cast<std::int64_t>(std::ceil(mean + *above)));
    }
    window.last = std::min(window.tailFrom, highest);
    return window;
}

// A step towards a session's total: the total so far added to itself, or one more play; then the
// totals in the window of its number of plays kept.
struct Step {
    bool squares = false;
    Window kept;
};

// From no plays, through the bits of the number of plays from the highest: a squaring for each
// bit, one more play for each 1, so only the sparse play is ever added to a long distribution.
std::vector<Step> stepsOf(std::int64_t plays)
{
    const std::int64_t highest = highestTotalKept(plays);
    std::vector<Step> steps;
    std::int64_t done = 0;
    const auto count = static_cast<std::uint64_t>(plays);
    for (auto bit = static_cast<int>(std::bit_width(count)) - 1; bit >= 0; --bit) {
        if (done > 0) {
            done *= 2;
            steps.push_back({true, windowOf(done, plays, highest)});
        }
        if (((count >> bit) & 1U) != 0) {
            ++done;
            steps.push_back({false, windowOf(done, plays, highest)});
        }
    }
    return steps;
}

// The chances of the totals from `first` on, one an entry; outside them the chance is 0 or left
// out.
struct WindowedDistribution {
    std::int64_t first = 0;
    std::vector<double> chance;
};

using Complex = std::complex<double>;

// The cyclic convolution of a real sequence with itself, through the radix-2 Fourier transform,
// for every power-of-two length from 2 up to the largest it is made for. It keeps its buffers
// from one convolution to the next.
class SelfConvolution {
public:
    explicit SelfConvolution(std::size_t largest)
        : roots_(std::max<std::size_t>(largest, 2) - 1),
          values_(std::max<std::size_t>(largest, 2)),
          packed_(values_.size() / 2)
    {
        // exp(-2 pi i k / L), k < L / 2, for each length L from offset L / 2 - 1, so a stage reads
        // its roots in a row. The largest length's each come from their own angle, so rounding
        // does not build up; a shorter length's are every other one of the next.
        const std::size_t top = values_.size() / 2;
        for (std::size_t k = 0; k < top; ++k) {
            roots_[top - 1 + k] =
                std::polar(1.0, -std::numbers::pi * static_cast<double>(k) / static_cast<double>(top));
        }
        for (std::size_t half = top / 2; half >= 1; half /= 2) {
            for (std::size_t k = 0; k < half; ++k) {
                roots_[half - 1 + k] = roots_[2 * half - 1 + 2 * k];
            }
        }
    }

    // The chances folded onto `length` entries, totals a length apart on one entry, and convolved
    // with themselves: entry k holds the chance of a sum k modulo the length. The length a power
    // of two from 2 up to the largest. The even and odd entries go through the transforms as the
    // real and imaginary parts of one sequence of half the length.
    std::span<const double> square(std::span<const double> chances, std::size_t length)
    {
        const std::span<double> values(values_.data(), length);
        std::fill(values.begin(), values.end(), 0.0);
        for (std::size_t k = 0; k < chances.size(); ++k) {
            values[k & (length - 1)] += chances[k];
        }
        const std::size_t half = length / 2;
        const std::span<Complex> packed(packed_.data(), half);
        for (std::size_t k = 0; k < half; ++k) {
            packed[k] = {values[2 * k], values[2 * k + 1]};
        }
        transform(packed, false);
        // With E and O the transforms of the even and odd entries, Z = E + i O, and w^k the
        // roots of the full length, the square's transform is E^2 + w^2k O^2 for its even
        // entries and 2 E O for its odd ones. Entries k and half - k come from each other's.
        const Complex* roots = &roots_[half - 1];
        for (std::size_t k = 0; k <= half / 2; ++k) {
            const std::size_t mirror = (half - k) & (half - 1);
            const Complex z = packed[k];
            const Complex zMirror = std::conj(packed[mirror]);
            const Complex even = 0.5 * (z + zMirror);
            const Complex odd = Complex{0.0, -0.5} * (z - zMirror);
            const Complex evenSquare = even * even + roots[k] * roots[k] * odd * odd;
            const Complex oddSquare = 2.0 * even * odd;
            packed[k] = evenSquare + Complex{0.0, 1.0} * oddSquare;
            packed[mirror] = std::conj(evenSquare) + Complex{0.0, 1.0} * std::conj(oddSquare);
        }
        transform(packed, true);
        const double scale = 1.0 / static_cast<double>(half);
        for (std::size_t k = 0; k < half; ++k) {
            values[2 * k] = packed[k].real() * scale;
            values[2 * k + 1] = packed[k].imag() * scale;
        }
        return values;
    }

private:
    void transform(std::span<Complex> values, bool backward) const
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
    std::vector<double> values_;
    std::vector<Complex> packed_;
};

// The part of the window that totals from `first` to `last` cover.
Window overlap(Window kept, std::int64_t first, std::int64_t last)
{
    return {std::max(kept.first, first), std::min(kept.last, last), std::min(kept.tailFrom, last)};
}

// The length of the cyclic convolution that squares a distribution onto the window, where totals
// a length apart share an entry: it spans the window up to its tail above, so only the tails,
// whose chance is within the budget, wrap onto the window.
std::size_t squaringLength(Window out)
{
    return std::bit_ceil(std::max<std::size_t>(2, static_cast<std::size_t>(out.tailFrom - out.first + 1)));
}

std::size_t longestSquaring(const std::vector<Step>& steps)
{
    std::size_t longest = 1;
    for (std::size_t s = 1; s < steps.size(); ++s) {
        if (steps[s].squares) {
            const Window in = steps[s - 1].kept;
            longest = std::max(longest, squaringLength(overlap(steps[s].kept, 2 * in.first, 2 * in.last)));
        }
    }
    return longest;
}

// The distribution of the sum of two independent totals, through the Fourier transform.
WindowedDistribution square(const WindowedDistribution& d, Window kept, SelfConvolution& convolution)
{
    const std::int64_t last = d.first + static_cast<std::int64_t>(d.chance.size()) - 1;
    const Window part = overlap(kept, 2 * d.first, 2 * last);
    const std::span<const double> values = convolution.square(d.chance, squaringLength(part));
    // values[k] holds the chance of a total of 2 first + k, and of those a multiple of the length
    // away.
    WindowedDistribution result{part.first, std::vector<double>(widthOf(part))};
    const auto offset = static_cast<std::size_t>(part.first - 2 * d.first);
    for (std::size_t k = 0; k < result.chance.size(); ++k) {
        // Rounding leaves about 1e-16 where the chance is 0, sometimes below it.
        result.chance[k] = std::max(0.0, values[(offset + k) & (values.size() - 1)]);
    }
    return result;
}

// One more play added: a sparse sum over the few wins of a play.
WindowedDistribution addPlay(const WindowedDistribution& d, Window kept)
{
    const UnitOdds& odds = unitOdds();
    const auto entries = static_cast<std::int64_t>(d.chance.size());
    const Window part = overlap(kept, d.first, d.first + entries - 1 + odds.winUnits.back());
    WindowedDistribution result{part.first, std::vector<double>(widthOf(part))};
    for (std::size_t w = 0; w < odds.winUnits.size(); ++w) {
        // Entry k of d lands on entry k + offset of the result.
        const std::int64_t offset = d.first + odds.winUnits[w] - part.first;
        const std::int64_t from = std::max<std::int64_t>(0, -offset);
        const std::int64_t to = std::min(entries, static_cast<std::int64_t>(result.chance.size()) - offset);
        for (std::int64_t k = from; k < to; ++k) {
            result.chance[static_cast<std::size_t>(k + offset)] +=
                odds.chances[w] * d.chance[static_cast<std::size_t>(k)];
        }
    }
    return result;
}

// The smallest total x with P(total <= x) >= p; the last kept when the kept chances do not reach p.
std::int64_t percentile(const WindowedDistribution& d, double p)
{
    double below = 0;
    for (std::size_t k = 0; k < d.chance.size(); ++k) {
        below += d.chance[k];
        if (below >= p) {
            return d.first + static_cast<std::int64_t>(k);
        }
    }
    return d.first + static_cast<std::int64_t>(d.chance.size()) - 1;
}

// The standardised cumulants of a session's total: its skewness, excess kurtosis and the next
// two, each shrinking by another sqrt(plays).
struct Standardised {
    double g1 = 0;
    double g2 = 0;
    double g3 = 0;
    double g4 = 0;
};

// The percentile at z of the standard normal law corrected by the Cornish-Fisher expansion to the
// fourth order in 1 / sqrt(plays) (Abramowitz and Stegun 26.2.51): the terms of each order are
// Hermite polynomials in z times products of the standardised cumulants.
double cornishFisher(double z, const Standardised& g)
{
    const double z2 = z * z;
    const double z3 = z2 * z;
    const double z4 = z3 * z;
    const double z5 = z4 * z;
    const double first = g.g1 * (z2 - 1) / 6;
    const double second = g.g2 * (z3 - 3 * z) / 24 - g.g1 * g.g1 * (2 * z3 - 5 * z) / 36;
    const double third = g.g3 * (z4 - 6 * z2 + 3) / 120 - g.g1 * g.g2 * (z4 - 5 * z2 + 2) / 24 +
                         g.g1 * g.g1 * g.g1 * (12 * z4 - 53 * z2 + 17) / 324;
    const double fourth = g.g4 * (z5 - 10 * z3 + 15 * z) / 720 - g.g2 * g.g2 * (3 * z5 - 24 * z3 + 29 * z) / 384 -
                          g.g1 * g.g3 * (2 * z5 - 17 * z3 + 21 * z) / 180 +
                          g.g1 * g.g1 * g.g2 * (14 * z5 - 103 * z3 + 107 * z) / 288 -
                          g.g1 * g.g1 * g.g1 * g.g1 * (252 * z5 - 1688 * z3 + 1511 * z) / 7776;
    return z + first + second + third + fourth;
}

// The percentile of the total at the normal law's z. The total is a whole number of units and
// P(total <= k) is the smooth expansion's chance at k + 1/2, so the percentile is the least whole
// k with k + 1/2 at or above the smooth one.
std::int64_t skewCorrectedPercentile(std::int64_t plays, double z)
{
    const UnitOdds& odds = unitOdds();
    const Cumulants& k = odds.cumulants;
    const auto n = static_cast<double>(plays);
    const double variance = n * k.second;
    const double sd = std::sqrt(variance);
    const Standardised g{n * k.third / (variance * sd), n * k.fourth / (variance * variance),
                         n * k.fifth / (variance * variance * sd), n * k.sixth / (variance * variance * variance)};
    return static_cast<std::int64_t>(std::ceil(n * odds.mean + sd * cornishFisher(z, g) - 0.5));
}

double percentOf(std::int64_t totalUnits, std::int64_t plays)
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
    const std::vector<Step> steps = stepsOf(plays);
    SelfConvolution convolution(longestSquaring(steps));
    WindowedDistribution total{0, {1.0}};
    for (const Step& step : steps) {
        total = step.squares ? square(total, step.kept, convolution) : addPlay(total, step.kept);
    }
    return {percentOf(percentile(total, 0.025), plays), percentOf(percentile(total, 0.975), plays)};
}

ReturnRange skewCorrectedSessionReturnRange(std::int64_t plays)
{
    if (plays < 1) {
        return {};
    }
    return {percentOf(skewCorrectedPercentile(plays, -kZ95), plays),
            percentOf(skewCorrectedPercentile(plays, kZ95), plays)};
}

ReturnRange sessionReturnRange(std::int64_t plays)
{
    return plays < kSkewCorrectedRangeFromPlays ? exactSessionReturnRange(plays)
                                                : skewCorrectedSessionReturnRange(plays);
}

}  // namespace vex
