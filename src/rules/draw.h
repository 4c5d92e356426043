#pragma once

#include <concepts>
#include <cstdint>

#include "faces.h"

namespace vex {

// Anything that yields the next value u of one pseudo-random sequence, 0 <= u < 1.
template <typename G>
concept UnitGenerator = requires(G& g) {
    { g() } -> std::convertible_to<double>;
};

namespace detail {
template <UnitGenerator G>
Face sixth(G& next)
{
    return static_cast<Face>(static_cast<double>(next()) * 6.0);
}
}  // namespace detail

// The biased draw of one reel: a first wild or High face is drawn again, and a wild
// that then results once more, so Low faces come up 19/72 each, High 7/72, the wild 1/72.
template <UnitGenerator G>
Face DRAWFACE(G& next)
{
    Face f = detail::sixth(next);
    if (f == 1 || f == 3 || f == 4) {
        f = detail::sixth(next);
    }
    if (f == kWild) {
        f = detail::sixth(next);
    }
    return f;
}

// The game's generator: xoshiro256+ seeded through splitmix64, 53-bit uniform doubles.
class SeededGenerator {
public:
    explicit SeededGenerator(double seedNumber = 0.0) { seed(seedNumber); }

    void seed(double seedNumber);

    double operator()()
    {
        const std::uint64_t result = state_[0] + state_[3];
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = (state_[3] << 45) | (state_[3] >> 19);
        return static_cast<double>(result >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_[4]{};
};

// The seed number for a time of day given as seconds since midnight: the fraction of
// the day times 10000, so 0 <= seed < 10000.
double seedNumberForTimeOfDay(double secondsSinceMidnight);

}  // namespace vex
