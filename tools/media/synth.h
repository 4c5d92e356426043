// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstddef>
#include <cstdint>

#include "wave_file.h"

// Building blocks for the cue sounds: a few voices, a filter and mixing, all deterministic.
namespace vex::media {

std::size_t sampleCount(double seconds);
double secondsOf(std::size_t sample);
double noteFrequency(int midiNote);  // 69 is A4, 440 Hz

// White noise in -1..1 from a fixed seed, so every run writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next();

private:
    std::uint32_t state_;
};

// Two-pole resonance with unity gain at 0 Hz: a formant of a voice or a ringing body.
class Resonator {
public:
    Resonator(double frequency, double bandwidth);
    float process(float input);

private:
    double gain_ = 1;
    double feedback1_ = 0;
    double feedback2_ = 0;
    double previous1_ = 0;
    double previous2_ = 0;
};

// Adds part into sound, starting at atSeconds; sound grows when part reaches past its end.
void mixInto(Sound& sound, const Sound& part, double atSeconds, float gain = 1.0F);

// Scales the sound so that its loudest sample has magnitude peak.
void normalize(Sound& sound, float peak);

// A decaying sine, the ring of a struck body.
Sound ring(double frequency, double decaySeconds, double lengthSeconds);

// A struck metal bell: inharmonic partials, each dying away at its own rate.
Sound bell(double frequency, double lengthSeconds);

// A bright brass-like voice that holds its note for lengthSeconds, with vibrato on long notes.
Sound brass(double frequency, double lengthSeconds);

// A snare stroke: a noisy crack over a short drum tone.
Sound snare(std::uint32_t seed);

// A cymbal swell: bright noise that decays over lengthSeconds.
Sound cymbal(std::uint32_t seed, double lengthSeconds);

}  // namespace vex::media
