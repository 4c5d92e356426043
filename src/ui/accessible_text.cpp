// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "accessible_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QStringList>

#include <algorithm>

#include "image_control.h"
#include "layout_builder.h"
#include "machine/credits.h"
#include "qt_helpers.h"
#include "rules/pay_schedule.h"
#include "session_chart.h"
#include "spoken_notice.h"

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

// By the run's length in reels.
constexpr std::array<std::string_view, kReelCount + 1> kRunWords{"", "", "two", "three", "four", "five"};

// A sentence for each column of the pay table, in the order of its lines.
QString payTableDescription()
{
    QStringList sentences{"Credits won by a run of equal faces from the leftmost reel; " + wordsFor(kWild) +
                          " stands in for any other."};
    for (auto line = kPayLines.begin(); line != kPayLines.end();) {
        const FaceClass column = line->faceClass;
        QStringList prices;
        for (; line != kPayLines.end() && line->faceClass == column; ++line) {
            prices << toQString(kRunWords[static_cast<std::size_t>(line->runLength)]) + " " +
                          QString::number(line->prize);
        }
        QString faces = facesOfClass(column);
        faces[0] = faces[0].toUpper();
        sentences << faces + ": " + prices.join(", ") + ".";
    }
    return sentences.join(' ');
}

class NoticeInterface final : public QAccessibleWidget {
public:
    explicit NoticeInterface(SpokenNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
};

// The press of a screen reader does what a click does, on an image that reacts to clicks; the
// banner does not, so it offers no press.
class ImageInterface final : public QAccessibleWidget {
public:
    explicit ImageInterface(ImageControl* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (image().reactsToClicks()) {
            names << pressAction();
        }
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && image().reactsToClicks()) {
            emit image().clicked();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    ImageControl& image() const { return *static_cast<ImageControl*>(widget()); }
};

// Keyed by the class's own name: Qt asks with each class name of an object, its own first.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(SpokenNotice::staticMetaObject.className())) {
        return new NoticeInterface(static_cast<SpokenNotice*>(object));
    }
    if (className == QLatin1String(ImageControl::staticMetaObject.className())) {
        return new ImageInterface(static_cast<ImageControl*>(object));
    }
    // A chart, so a screen reader says what kind of thing its words describe.
    if (className == QLatin1String(SessionChart::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<SessionChart*>(object), QAccessible::Chart);
    }
    return nullptr;
}

}  // namespace

void describeControls(const WindowControls& controls)
{
    controls.payTable->setAccessibleDescription(payTableDescription());
    // A box's check mark flips at every deposit, so the mark alone would suggest that a second
    // deposit took the money back.
    for (std::size_t index = 0; index < kMoneyButtons.size(); ++index) {
        controls.moneyButtons[index]->setAccessibleDescription("puts in " + toQString(kMoneyButtons[index].caption) +
                                                               " each time");
    }
    // Each slot always shows one face, so what a reel shows is told by its one slot in view.
    for (int reel = 1; reel <= kReelCount; ++reel) {
        const QString reelName = QString("Reel %1").arg(reel);
        for (int slot = 1; slot <= kFaceCount; ++slot) {
            QLabel* slotLabel =
                controls.reelSlots[static_cast<std::size_t>(reel - 1)][static_cast<std::size_t>(slot - 1)];
            slotLabel->setAccessibleName(reelName);
            slotLabel->setAccessibleDescription(reelName + ": " + wordsFor(*faceOfSlot(slot)));
        }
    }
}

QString balanceWords(std::int64_t credits) { return QString::number(credits) + " credits"; }

QString percentWords(double percent) { return QString::number(percent, 'f', 2) + " percent"; }

QString playsWords(std::int64_t plays) { return QString::number(plays) + (plays == 1 ? " play" : " plays"); }

QString settledPlayWords(const Row& faces, std::int64_t win, std::int64_t credits)
{
    QStringList shown;
    for (const Face face : faces) {
        shown << wordsFor(face);
    }
    QString words = shown.join(", ") + ". ";
    if (win > 0) {
        words += "Won " + QString::number(win) + ". ";
    }
    return words + balanceWords(credits) + ".";
}

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace vex
