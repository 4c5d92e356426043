#include "cue_sound.h"

#include <QFileInfo>

#include <optional>

#include "machine/regular_file.h"
#include "wave_decoder.h"

// Resources of a static library have to be registered by name, outside any namespace.
static void registerBuiltInCues() { Q_INIT_RESOURCE(cues); }

namespace vex {

namespace {

std::optional<std::vector<std::int16_t>> soundOf(const QString& path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, kLargestCueFile);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeWave(*bytes);
}

// The resource list keeps each cue's copy under the cue's own file name, so that name alone
// finds it and no second table of cues is needed here.
QString builtInCopyOf(const QString& file)
{
    static const bool registered = (registerBuiltInCues(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/cues/") + QFileInfo(file).fileName();
}

}  // namespace

std::vector<std::int16_t> loadCueSound(const std::string& file)
{
    const QString path = QString::fromStdString(file);
    if (auto sound = soundOf(path)) {
        return std::move(*sound);
    }
    return soundOf(builtInCopyOf(path)).value_or(std::vector<std::int16_t>{});
}

}  // namespace vex
