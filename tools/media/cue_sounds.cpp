// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "cue_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "synth.h"

namespace vex::media {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class Voice { Brass, Bell, Snare };

struct Note {
    double at;      // seconds from the start of the jingle
    int midiNote;   // ignored by the snare
    double length;  // seconds
    Voice voice;
    float gain;
};

Sound render(const Note& note, std::uint32_t seed)
{
    switch (note.voice) {
    case Voice::Brass: return brass(noteFrequency(note.midiNote), note.length);
    case Voice::Bell: return bell(noteFrequency(note.midiNote), note.length);
    case Voice::Snare: return snare(seed);
    }
    return {};
}

// Lays the notes out, cuts the jingle to exactly lengthSeconds with a short fade, and scales it.
Sound perform(std::span<const Note> score, double lengthSeconds, Sound sound = {})
{
    std::uint32_t seed = 1;
    for (const Note& note : score) {
        mixInto(sound, render(note, seed++), note.at, note.gain);
    }
    sound.resize(sampleCount(lengthSeconds), 0.0F);
    const std::size_t fade = sampleCount(0.03);
    for (std::size_t i = 0; i < fade; ++i) {
        sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    normalize(sound, kCuePeak);
    return sound;
}

// A rising arpeggio, each brass note doubled by a bell an octave up.
void addArpeggio(std::vector<Note>& score, double at, std::span<const int> midiNotes, double step, double lastLength)
{
    for (std::size_t i = 0; i < midiNotes.size(); ++i) {
        const bool last = i + 1 == midiNotes.size();
        const double length = last ? lastLength : step * 1.6;
        const double start = at + step * static_cast<double>(i);
        score.push_back({start, midiNotes[i], length, Voice::Brass, 0.8F});
        score.push_back({start, midiNotes[i] + 12, length + 0.2, Voice::Bell, 0.5F});
    }
}

void addChord(std::vector<Note>& score, double at, std::span<const int> midiNotes, double length, float gain)
{
    for (const int midiNote : midiNotes) {
        score.push_back({at, midiNote, length, Voice::Brass, gain});
        score.push_back({at, midiNote + 12, length, Voice::Bell, gain * 0.6F});
    }
}

// Coins falling on a tray: quick bells on random notes of a high pentatonic scale.
void addCoinShower(std::vector<Note>& score, double from, double to, double every, std::uint32_t seed)
{
    static constexpr int kPentatonic[] = {84, 86, 88, 91, 93, 96, 98, 100};
    Noise noise(seed);
    for (double at = from; at < to; at += every) {
        const auto pick = static_cast<std::size_t>((noise.next() + 1.0F) * 4.0F) % std::size(kPentatonic);
        score.push_back({at + 0.01 * noise.next(), kPentatonic[pick], 0.25, Voice::Bell, 0.35F});
    }
}

}  // namespace

Sound snapSound()
{
    // A pawl striking a ratchet tooth: a sharp noise click, the ringing of a small hard body,
    // and the softer tick of the pawl settling back.
    constexpr double kLength = 0.13;
    Sound sound(sampleCount(kLength), 0.0F);
    Noise noise(7);
    Resonator body(3200.0, 900.0);
    float previous = 0.0F;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = secondsOf(i);
        const float white = noise.next();
        const float click = (white - previous) * static_cast<float>(std::exp(-t / 0.0012));
        previous = white;
        sound[i] = body.process(click) * 0.8F + click * 0.5F;
    }
    mixInto(sound, ring(2350.0, 0.010, 0.08), 0.0, 0.7F);
    mixInto(sound, ring(4100.0, 0.006, 0.05), 0.0, 0.4F);
    mixInto(sound, ring(950.0, 0.018, 0.10), 0.0005, 0.35F);
    mixInto(sound, ring(180.0, 0.012, 0.06), 0.0, 0.5F);
    Sound settle(sampleCount(0.03), 0.0F);
    for (std::size_t i = 0; i < settle.size(); ++i) {
        settle[i] = noise.next() * static_cast<float>(std::exp(-secondsOf(i) / 0.0008));
    }
    mixInto(sound, settle, 0.021, 0.35F);
    mixInto(sound, ring(2900.0, 0.005, 0.03), 0.021, 0.3F);
    sound.resize(sampleCount(kLength));
    normalize(sound, kCuePeak);
    return sound;
}

Sound ahhSound()
{
    // A breathy glottal pulse through the formants of an open "ah", its pitch lifting a
    // little and then sinking in a contented sigh.
    constexpr double kLength = 0.85;
    struct Formant {
        double frequency;
        double bandwidth;
    };
    static constexpr Formant kAh[] = {{780, 90}, {1180, 100}, {2550, 140}, {3350, 220}, {3900, 300}};
    std::vector<Resonator> tract;
    for (const Formant& formant : kAh) {
        tract.emplace_back(formant.frequency, formant.bandwidth);
    }
    Noise breath(11);
    Sound sound(sampleCount(kLength));
    double phase = 0.0;
    double previousPulse = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = secondsOf(i);
        const double rise = std::min(1.0, t / 0.12);
        const double fall = std::max(0.0, (t - 0.12) / (kLength - 0.12));
        const double pitch = (205.0 + 30.0 * rise - 75.0 * fall * fall) *
                             (1.0 + 0.012 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t / 0.3));
        phase += pitch / kSampleRate;
        phase -= std::floor(phase);
        // Rosenberg glottal pulse: open for 40 % of the period, closing over the next 16 %.
        double pulse = 0.0;
        if (phase < 0.40) {
            pulse = 0.5 * (1.0 - std::cos(std::numbers::pi * phase / 0.40));
        } else if (phase < 0.56) {
            pulse = std::cos(0.5 * std::numbers::pi * (phase - 0.40) / 0.16);
        }
        const double radiated = pulse - previousPulse;  // the lips pass the change of flow
        previousPulse = pulse;
        const double aspiration = 0.06 * breath.next() * (0.4 + pulse);
        // The voice swells in over 90 ms from a breath and fades out over the sigh's last half.
        const double voicing = std::min(1.0, std::max(0.0, (t - 0.02) / 0.09));
        const double fade = std::clamp((kLength - t) / (0.5 * kLength), 0.0, 1.0);
        auto sample = static_cast<float>((voicing * radiated + aspiration * (1.6 - voicing)) * fade * fade);
        for (Resonator& formant : tract) {
            sample = formant.process(sample);
        }
        sound[i] = sample;
    }
    normalize(sound, kCuePeak);
    return sound;
}

Sound threeKindsJingle()
{
    static constexpr int kRun[] = {72, 76, 79, 84};
    std::vector<Note> score;
    addArpeggio(score, 0.0, kRun, 0.085, 0.7);
    return perform(score, 1.0);
}

Sound fourKindsJingle()
{
    static constexpr int kFirst[] = {67, 72, 76, 79};
    static constexpr int kSecond[] = {69, 74, 77, 81};
    static constexpr int kThird[] = {71, 76, 79, 83};
    static constexpr int kHome[] = {72, 76, 79, 84};
    std::vector<Note> score;
    addArpeggio(score, 0.00, kFirst, 0.075, 0.2);
    addArpeggio(score, 0.36, kSecond, 0.075, 0.2);
    addArpeggio(score, 0.72, kThird, 0.075, 0.2);
    addChord(score, 1.10, kHome, 0.9, 0.45F);
    addCoinShower(score, 1.12, 1.8, 0.06, 3);
    score.push_back({1.10, 0, 0, Voice::Snare, 0.8F});
    return perform(score, 2.0);
}

Sound fiveKindsJingle()
{
    std::vector<Note> score;
    // A snare roll that swells under a run over three octaves.
    for (int stroke = 0; stroke < 20; ++stroke) {
        const double at = 0.06 * stroke;
        score.push_back({at, 0, 0, Voice::Snare, 0.25F + 0.03F * static_cast<float>(stroke)});
    }
    static constexpr int kClimb[] = {60, 64, 67, 72, 76, 79, 84, 88, 91, 96};
    addArpeggio(score, 0.0, kClimb, 0.11, 0.2);
    // The fanfare: three short calls and a long answer, then the same a step higher.
    struct Call {
        double at;
        int midiNote;
        double length;
    };
    static constexpr Call kFanfare[] = {
        {1.20, 79, 0.12}, {1.35, 79, 0.12}, {1.50, 79, 0.12}, {1.65, 84, 0.45},
        {2.15, 81, 0.12}, {2.30, 81, 0.12}, {2.45, 81, 0.12}, {2.60, 86, 0.30},
    };
    for (const Call& call : kFanfare) {
        score.push_back({call.at, call.midiNote, call.length, Voice::Brass, 0.9F});
        score.push_back({call.at, call.midiNote - 12, call.length, Voice::Brass, 0.5F});
        score.push_back({call.at, 0, 0, Voice::Snare, 0.6F});
    }
    static constexpr int kTonic[] = {60, 64, 67};
    static constexpr int kDominant[] = {62, 67, 71};
    static constexpr int kFinale[] = {60, 64, 67, 72, 76, 79, 84};
    addChord(score, 1.65, kTonic, 0.5, 0.3F);
    addChord(score, 2.60, kDominant, 0.3, 0.3F);
    addChord(score, 2.95, kFinale, 1.05, 0.35F);
    score.push_back({2.95, 0, 0, Voice::Snare, 1.0F});
    addCoinShower(score, 1.65, 3.7, 0.045, 5);
    Sound sound;
    mixInto(sound, cymbal(9, 1.05), 2.95, 0.3F);
    return perform(score, 4.0, std::move(sound));
}

}  // namespace vex::media
