// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "cue_sound.h"

#include <QFileInfo>

#include "machine/regular_file.h"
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

}  // namespace

std::vector<std::int16_t> loadCueSound(const std::string& file) { return CueSoundReader().read(file); }

const std::vector<std::int16_t>& CueSoundReader::read(const std::string& file)
{
    const QString path = QString::fromStdString(file);
    if (const auto* sound = soundOf(path)) {
        return *sound;
    }
    if (const auto* sound = soundOf(builtInCopyOf(path))) {
        return *sound;
    }
    static const std::vector<std::int16_t> silence;
    return silence;
}

const std::vector<std::int16_t>* CueSoundReader::soundOf(const QString& path)
{
    return sounds_.read(path, kLargestCueFile, [](const QByteArray& bytes) { return decodeWave(bytes); });
}

}  // namespace vex
