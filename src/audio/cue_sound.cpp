#include "cue_sound.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include "wave_decoder.h"

// Resources of a static library have to be registered by name, outside any namespace.
static void registerBuiltInCues() { Q_INIT_RESOURCE(cues); }

namespace vex {

namespace {

std::optional<QByteArray> readBounded(const QString& path)
{
    // Only regular files: a pipe or device named like a cue would block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kLargestCueFile) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Not read(kLargestCueFile): that reserves the whole limit for every cue.
    return file.read(std::min<qint64>(file.size(), kLargestCueFile));
}

std::optional<std::vector<std::int16_t>> soundOf(const QString& path)
{
    const std::optional<QByteArray> bytes = readBounded(path);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeWave(*bytes);
}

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
