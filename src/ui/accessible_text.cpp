// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "accessible_text.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

#include "qt_helpers.h"
#include "rules/pay_schedule.h"
#include "window_layout.h"

namespace vex {

namespace {

QString wordsFor(Face face) { return toQString(std::ranges::find(kFaceWords, face, &FaceWords::face)->words); }

// "the jester face, the zombie face or the screaming face"
QString facesOfClass(FaceClass faceClass)
{
    QStringList faces;
    for (const FaceInfo& face : kFaces) {
        if (face.faceClass == faceClass) {
            faces << wordsFor(face.face);
        }
    }
    const QString last = faces.takeLast();
    return faces.isEmpty() ? last : faces.join(", ") + " or " + last;
}

// Kind is the run's length less one.
constexpr std::array<std::string_view, 5> kRunWords{"", "two", "three", "four", "five"};

QString payTableDescription()
{
    QStringList sentences{"Credits won by a run of equal faces from the leftmost reel; " + wordsFor(kWild) +
                          " stands in for any other."};
    for (const FaceClass column : {FaceClass::Wild, FaceClass::High, FaceClass::Low}) {
        QStringList prices;
        for (auto row = kPaySchedule.rbegin(); row != kPaySchedule.rend(); ++row) {
            if (const auto amount = price(*row, column)) {
                prices << toQString(kRunWords[static_cast<std::size_t>(row->Kind)]) + " " + QString::number(*amount);
            }
        }
        QString faces = facesOfClass(column);
        faces[0] = faces[0].toUpper();
        sentences << faces + ": " + prices.join(", ") + ".";
    }
    return sentences.join(' ');
}

}  // namespace

void describeControls(const QWidget& client)
{
    for (const ControlWords& words : kControlWords) {
        auto* widget = control<QWidget>(client, words.control);
        widget->setAccessibleName(toQString(words.name));
        const bool isLabel = layoutOf(words.control).kind == ControlKind::Label;
        widget->setAccessibleDescription(isLabel ? static_cast<QLabel*>(widget)->text() : toQString(words.description));
    }
    control<QWidget>(client, "Paytable")->setAccessibleDescription(payTableDescription());
    // Each slot always shows one face, so what a reel shows is told by its one slot in view.
    for (int reel = 1; reel <= kReelCount; ++reel) {
        const QString reelName = QString("Reel %1").arg(reel);
        for (int slot = 1; slot <= kFaceCount; ++slot) {
            auto* slotWidget = control<QWidget>(client, reelSlotName(reel, slot));
            slotWidget->setAccessibleName(reelName);
            slotWidget->setAccessibleDescription(reelName + ": " + wordsFor(faceOfSlot(slot)));
        }
    }
}

}  // namespace vex
