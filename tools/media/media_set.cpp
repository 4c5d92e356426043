#include "media_set.h"

#include <QDir>
#include <QImage>

#include "banner_art.h"
#include "cue_sounds.h"
#include "face_art.h"
#include "icon_art.h"
#include "pay_table_art.h"
#include "rules/pay_schedule.h"

namespace vex::media {
namespace {

constexpr int kJpegQuality = 92;

struct SoundFile {
    std::string_view name;
    Sound (*make)();
};

QString nameOf(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

}  // namespace

QStringList writeMediaSet(const QString& folder)
{
    const QDir dir(folder);
    QStringList failed;
    const auto save = [&](const QImage& image, const QString& name, const char* format, int quality = -1) {
        if (!image.save(dir.filePath(name), format, quality)) {
            failed << name;
        }
    };
    for (const FaceInfo& info : kFaces) {
        save(faceImage(info.face), nameOf(info.pictureFile), "JPG", kJpegQuality);
    }
    save(bannerImage(), "vexhollow.bmp", "BMP");
    save(payTableImage(PayTableCopy::Shown), "PAY2.bmp", "BMP");
    save(payTableImage(PayTableCopy::Hidden), "PAY.bmp", "BMP");
    for (const int size : {256, 64}) {
        save(iconImage(size), QString("vexhollow-icon-%1.png").arg(size), "PNG");
    }

    const SoundFile sounds[] = {
        {"snap.wav", snapSound},
        {TWOOFKIND.cueFile, ahhSound},
        {THREEOFKIND.cueFile, threeKindsJingle},
        {FOUROFKIND.cueFile, fourKindsJingle},
        {FIVEOFKIND.cueFile, fiveKindsJingle},
    };
    for (const SoundFile& sound : sounds) {
        const QString name = nameOf(sound.name);
        if (!writeWaveFile(dir.filePath(name).toStdString(), sound.make())) {
            failed << name;
        }
    }
    return failed;
}

}  // namespace vex::media
