// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "cue_sounds.h"

#include <QFileInfo>
#include <QString>

#include "audio_output.h"
#include "wave_decoder.h"

// Resources of a static library have to be registered by name, outside any namespace.
static void registerBuiltInCues() { Q_INIT_RESOURCE(cues); }

namespace vex {

namespace {

// The resource list keeps each cue's copy under the cue's own file name, so that name alone
// finds it and no second table of cues is needed here.
QString builtInCopyOf(const QString& file)
{
    static const bool registered = (registerBuiltInCues(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/cues/") + QFileInfo(file).fileName();
}

const std::vector<std::int16_t>* decodedSound(DecodeOnce<std::vector<std::int16_t>>& sounds, const QString& path)
{
    return sounds.read(path, kLargestCueFile, [](const QByteArray& bytes) { return decodeWave(bytes); });
}

const std::vector<std::int16_t>& soundOfFile(DecodeOnce<std::vector<std::int16_t>>& sounds, const std::string& file)
{
    const QString path = QString::fromStdString(file);
    if (const auto* sound = decodedSound(sounds, path)) {
        return *sound;
    }
    if (const auto* sound = decodedSound(sounds, builtInCopyOf(path))) {
        return *sound;
    }
    static const std::vector<std::int16_t> silence;
    return silence;
}

}  // namespace

std::vector<std::int16_t> loadCueSound(const std::string& file)
{
    DecodeOnce<std::vector<std::int16_t>> sounds;
    return soundOfFile(sounds, file);
}

CueSounds::CueSounds(AudioOutput& output) : output_(output) {}

void CueSounds::play(Cue cue)
{
    const std::vector<std::int16_t>& sound = soundOf(cue);
    if (!muted_) {
        output_.play(sound);
        return;
    }
    // Shrinking keeps the capacity, and growing again fills with zeros.
    silence_.resize(sound.size());
    output_.play(silence_);
}

void CueSounds::setMuted(bool muted) { muted_ = muted; }

bool CueSounds::isMuted() const { return muted_; }

const std::vector<std::int16_t>& CueSounds::soundOf(Cue cue) { return soundOfFile(sounds_, std::string(cueFile(cue))); }

}  // namespace vex
