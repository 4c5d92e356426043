// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "media_set.h"

#include <QDir>
#include <QImage>

#include "banner_art.h"
#include "cue_sounds.h"
#include "face_art.h"
#include "icon_art.h"
#include "pay_table_art.h"
#include "rules/cues.h"
#include "rules/faces.h"

namespace vex::media {
namespace {

constexpr int kJpegQuality = 92;
// Every picture the window shows is also drawn at this many times its size, for screens that
// scale the window by more than 1.
constexpr int kSharpScale = 2;

// A cue added to the table without a sound here is a warning of the switch.
Sound soundOf(Cue cue)
{
    switch (cue) {
    case Cue::Snap: return snapSound();
    case Cue::Pair: return ahhSound();
    case Cue::ThreeOfAKind: return threeKindsJingle();
    case Cue::FourOfAKind: return fourKindsJingle();
    case Cue::FiveOfAKind: return fiveKindsJingle();
    }
    return {};
}

QString nameOf(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// The name a screen of twice the pixel density looks for beside a picture: "face1.jpg" has
// "face1@2x.jpg".
QString sharpCopyName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    return name.left(dot) + QStringLiteral("@%1x").arg(kSharpScale) + name.mid(dot);
}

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
    for (const int size : {256, 64}) {
        save(iconImage(size), QString("vexhollow-icon-%1.png").arg(size), "PNG");
    }
    for (const int scale : {1, kSharpScale}) {
        const auto named = [scale](const QString& name) { return scale == 1 ? name : sharpCopyName(name); };
        for (const FaceInfo& info : kFaces) {
            save(faceImage(info.face, scale), named(nameOf(info.pictureFile)), "JPG", kJpegQuality);
        }
        save(bannerImage(scale), named("vexhollow.bmp"), "BMP");
        save(payTableImage(PayTableCopy::Shown, scale), named("PAY2.bmp"), "BMP");
        save(payTableImage(PayTableCopy::Hidden, scale), named("PAY.bmp"), "BMP");
    }

    for (const CueInfo& info : kCues) {
        const QString name = nameOf(info.file);
        if (!writeWaveFile(dir.filePath(name).toStdString(), soundOf(info.cue))) {
            failed << name;
        }
    }
    return failed;
}

}  // namespace vex::media
