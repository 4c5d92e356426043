// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vex::media {
namespace {

// Turns cycles into radians for the voices below. Each voice fills a Sound sample by sample,
// shaping sines or filtered noise with a decay, an attack and a release; mixInto then layers such
// parts on a timeline, and normalize sets the level of the result.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Linear rise over attackSeconds, so that no voice starts with a click.
double attack(double t, double attackSeconds) { return std::min(1.0, t / attackSeconds); }

// Linear fall over the last releaseSeconds of a note.
double release(double t, double lengthSeconds, double releaseSeconds)
{
    // The clamp gives 1 until the release begins and 0 at or after the note's end.
    return std::clamp((lengthSeconds - t) / releaseSeconds, 0.0, 1.0);
}

}  // namespace

// Rounds to the nearest sample. The time must not be negative, as the cast to an unsigned type
// would turn it into a huge count.
std::size_t sampleCount(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double secondsOf(std::size_t sample) { return static_cast<double>(sample) / kSampleRate; }

// Note 69 is 440 Hz and twelve steps double the pitch, so 81 gives 880 and 57 gives 220.
double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

float Noise::next()
{
    // xorshift32: small, fast and the same on every platform.
    state_ ^= state_ << 13;
    // The three shifts must keep this order and these distances. A state of zero would stay zero
    // and yield -1 on every call; a nonzero state never reaches zero.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2 to the power 31 maps the state to 0 to 2 before 1 is taken off. The division
    // is done in double because a float cannot hold all 32 bits.
    return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

Resonator::Resonator(double frequency, double bandwidth)
{
    // A positive bandwidth keeps the radius below 1, so the ringing dies away; a wider band gives
    // a smaller radius and a faster decay.
    const double radius = std::exp(-std::numbers::pi * bandwidth / kSampleRate);
    feedback1_ = 2.0 * radius * std::cos(kTwoPi * frequency / kSampleRate);
    feedback2_ = -radius * radius;
    // This gain makes a constant input settle at its own level, since output = gain * input / (1 -
    // feedback1 - feedback2).
    gain_ = 1.0 - feedback1_ - feedback2_;
}

float Resonator::process(float input)
{
    const double output = gain_ * input + feedback1_ * previous1_ + feedback2_ * previous2_;
    // The older value must be saved first; in the other order both would hold the new output.
    // Samples have to be fed in sequence, as each result depends on the two before it.
    previous2_ = previous1_;
    previous1_ = output;
    return static_cast<float>(output);
}

void mixInto(Sound& sound, const Sound& part, double atSeconds, float gain)
{
    const std::size_t start = sampleCount(atSeconds);
    // The sound grows with silence when the part runs past its end, and is never shortened.
    if (sound.size() < start + part.size()) {
        sound.resize(start + part.size(), 0.0F);
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        // Parts add up where they overlap, so the sum can exceed 1 until normalize is applied.
        sound[start + i] += gain * part[i];
    }
}

void normalize(Sound& sound, float peak)
{
    float loudest = 0.0F;
    for (const float sample : sound) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // Silence is left alone, which avoids dividing by zero. Otherwise the scaling goes both ways:
    // with peak 0.9, a loudest sample of 2 is multiplied by 0.45 and one of 0.3 by 3.
    if (loudest > 0.0F) {
        for (float& sample : sound) {
            sample *= peak / loudest;
        }
    }
}

Sound ring(double frequency, double decaySeconds, double lengthSeconds)
{
    Sound sound(sampleCount(lengthSeconds));
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = secondsOf(i);
        // The sine falls to about 37 percent after decaySeconds. The 5 ms release takes what is
        // left to zero, so a short note does not end in a click.
        sound[i] = static_cast<float>(std::sin(kTwoPi * frequency * t) * std::exp(-t / decaySeconds) *
                                      attack(t, 0.0004) * release(t, lengthSeconds, 0.005));
    }
    return sound;
}

Sound bell(double frequency, double lengthSeconds)
{
    struct Partial {
        double ratio;
        double amplitude;
        double decay;  // share of the note's length
    };
    // The upper ratios are not whole numbers, which gives the metallic colour of a bell, and the
    // higher partials die away sooner.
    static constexpr std::array<Partial, 5> kPartials{{
        {1.0, 1.0, 0.45},
        {2.0, 0.55, 0.30},
        {3.01, 0.30, 0.20},
        {4.17, 0.22, 0.12},
        {5.43, 0.14, 0.08},
    }};
    Sound sound(sampleCount(lengthSeconds));
    for (const Partial& partial : kPartials) {
        const double f = frequency * partial.ratio;
        // Very high partials are dropped, since one beyond half the sample rate would fold back as
        // a false lower tone. At 4000 Hz the last two, 16680 and 21720, are left out.
        if (f > 16000.0) {
            continue;
        }
        const double decay = partial.decay * lengthSeconds;
        for (std::size_t i = 0; i < sound.size(); ++i) {
            const double t = secondsOf(i);
            sound[i] += static_cast<float>(partial.amplitude * std::sin(kTwoPi * f * t) * std::exp(-t / decay));
        }
    }
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = secondsOf(i);
        // The amplitudes add up to 2.21, so a factor of 0.4 keeps the peak below 0.89 even if all
        // partials align.
        sound[i] *= static_cast<float>(0.4 * attack(t, 0.002) * release(t, lengthSeconds, 0.01));
    }
    return sound;
}

Sound brass(double frequency, double lengthSeconds)
{
    Sound sound(sampleCount(lengthSeconds));
    // Phase is accumulated because vibrato changes the frequency; multiplying a varying frequency
    // by the time would distort the pitch more and more.
    double phase = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = secondsOf(i);
        // Vibrato starts after 0.18 s and reaches its full 0.6 percent at 0.38 s, so shorter notes
        // stay steady. At 440 Hz that is about 2.6 Hz either way.
        const double vibrato = t > 0.18 ? 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, (t - 0.18) / 0.2) : 0.0;
        phase += kTwoPi * frequency * (1.0 + vibrato) / kSampleRate;
        // The tone brightens as the note swells, as a blown horn does.
        const double brightness = 0.45 + 0.55 * attack(t, 0.06);
        double value = 0.0;
        double rolloff = 1.0;  // brightness to the power harmonic - 1
        // At 440 Hz all 14 harmonics sound, but at 1000 Hz only nine lie below the limit.
        for (int harmonic = 1; harmonic * frequency < 10000.0 && harmonic <= 14; ++harmonic) {
            value += rolloff / harmonic * std::sin(phase * harmonic);
            rolloff *= brightness;
        }
        const double envelope =
            attack(t, 0.015) * (0.75 + 0.25 * std::exp(-t / 0.08)) * release(t, lengthSeconds, 0.05);
        sound[i] = static_cast<float>(0.35 * value * envelope);
    }
    return sound;
}

Sound snare(std::uint32_t seed)
{
    constexpr double kLength = 0.16;
    // The generator is local, so the same seed gives the same hit each time.
    Noise noise(seed);
    Sound sound(sampleCount(kLength));
    float previous = 0.0F;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = secondsOf(i);
        const float white = noise.next();
        const float crack = white - previous;  // first difference: keeps the hiss, drops the rumble
        previous = white;
        // The 185 Hz body fades with a time constant of 30 ms, sooner than the 45 ms of the noise,
        // so the hit ends in hiss.
        const double drum = std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.03);
        sound[i] = static_cast<float>((0.5 * crack * std::exp(-t / 0.045) + 0.5 * drum) * attack(t, 0.001) *
                                      release(t, kLength, 0.01));
    }
    return sound;
}

Sound cymbal(std::uint32_t seed, double lengthSeconds)
{
    Noise noise(seed);
    Resonator shimmer(7500.0, 5000.0);
    Sound sound(sampleCount(lengthSeconds));
    float previous = 0.0F;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = secondsOf(i);
        const float white = noise.next();
        // The difference must be taken before previous is updated, or it would be zero.
        const float bright = shimmer.process(white - previous);
        previous = white;
        // The decay scales with the length: about 6 percent of the level remains at the end, and
        // the release fades that out.
        sound[i] = static_cast<float>(bright * std::exp(-t / (0.35 * lengthSeconds)) * attack(t, 0.003) *
                                      release(t, lengthSeconds, 0.05));
    }
    return sound;
}

}  // namespace vex::media
