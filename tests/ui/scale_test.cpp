// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The window on a screen scaled by QT_SCALE_FACTOR, which Qt reads once, when the application
// starts: CTest runs this program at 1, 1.25, 1.5 and 2, and each test takes the factor from the
// environment.
#include <QAction>
#include <QBuffer>
#include <QPainter>
#include <QTest>

#include <string>
#include <utility>

#include "window_fixture.h"

namespace {

qreal screenScale() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }

// Each control's rectangle on the client area, in the pixels of a screen at scale 1. The
// money and price panels' controls are written where they land on the client area.
struct ClientRow {
    const char* name;
    QRect place;
};

// clang-format off
const ClientRow kClientPlaces[] = {
    {"vexhollow", {264, 8, 499, 194}},
    {"Paytable", {296, 8, 439, 231}},
    {"Frame1", {8, 8, 257, 177}},
    {"Label1", {24, 24, 217, 25}},
    {"Label3", {24, 56, 217, 25}},
    {"Label4", {24, 152, 153, 25}},
    {"Check1", {16, 88, 33, 25}},
    {"Check2", {56, 88, 33, 25}},
    {"Check5", {96, 88, 33, 25}},
    {"Check10", {144, 88, 57, 25}},
    {"Check20", {200, 88, 57, 25}},
    {"Check50", {144, 120, 57, 17}},
    {"Check100", {200, 120, 57, 17}},
    {"Frame2", {16, 88, 233, 49}},
    {"Label2", {72, 104, 145, 17}},
    {"Command1", {296, 440, 145, 33}},
    {"girl1", {16, 248, 129, 129}},
    {"girl21", {160, 248, 129, 129}},
    {"girl31", {304, 248, 129, 129}},
    {"girl41", {448, 248, 129, 129}},
    {"girl51", {592, 248, 129, 129}},
};
// clang-format on

// The picture of a face file at twice its size: left half one colour, right half another, so a
// picture shown at the wrong size shows one colour only.
const QColor kCopyLeft{250, 250, 250};
const QColor kCopyRight{10, 10, 10};

QByteArray twoToneCopy()
{
    QImage copy(250, 250, QImage::Format_RGB32);
    copy.fill(kCopyLeft);
    QPainter(&copy).fillRect(125, 0, 125, 250, kCopyRight);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    copy.save(&buffer, "JPEG", 100);
    return bytes;
}

// Face 1, pictured by "face1.jpg", on every reel.
const std::string kFaceOneOnEveryReel = "1 1 1 1 1";
const std::string kReel1FaceOne = std::string(vex::reelSlotName(1, vex::slotOf(1)));

class ScaledWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        // Every face file as the fixture writes it, changed long ago.
        for (int face = 1; face <= vex::kFaceCount; ++face) {
            folder.setChangeTime(QString("face%1.jpg").arg(face), kPictureChangeTime);
        }
    }

    // The window's grab, at the screen's pixels.
    QImage grabbed() const { return window->grab().toImage(); }

    // The colour of the screen pixel at the given point of the client area, at scale 1.
    static QColor pixelAt(const QImage& grab, const QWidget& client, QPointF point)
    {
        const QPointF onWindow = point + QPointF(client.mapTo(client.window(), QPoint(0, 0)));
        return grab.pixelColor((onWindow * screenScale()).toPoint());
    }

    void playFaceOne()
    {
        openWindow({kFaceOneOnEveryReel});
        deposit("Check1");
        pressToPlay();
        ASSERT_EQ(shownSlot(1), vex::slotOf(1));
    }
};

TEST_F(ScaledWindow, EveryControlStandsAtItsRectangleTimesTheScale)
{
    openWindow();
    const qreal scale = screenScale();
    ASSERT_EQ(window->devicePixelRatio(), scale);
    const QImage grab = grabbed();
    for (const ClientRow& row : kClientPlaces) {
        SCOPED_TRACE(row.name);
        QWidget* control = find(row.name);
        ASSERT_NE(control, nullptr);
        const QRect onClient(control->mapTo(client(), QPoint(0, 0)), control->size());
        EXPECT_EQ(onClient, row.place) << "the layout moved";
        // A picture is drawn on the screen where its rectangle times the scale lands: the middle
        // of that place shows the middle of the picture as the control draws it alone.
        const auto* picture = qobject_cast<const QLabel*>(control);
        if (control->isVisible() && picture != nullptr && !picture->pixmap().isNull()) {
            const QPoint middle(row.place.width() / 2, row.place.height() / 2);
            const QColor drawn = control->grab().toImage().pixelColor((QPointF(middle) * scale).toPoint());
            const QColor shown = pixelAt(grab, *client(), QPointF(row.place.topLeft() + middle));
            EXPECT_TRUE(sameColour(shown, drawn)) << "drawn elsewhere on the screen: " << shown.name().toStdString()
                                                  << " where the picture has " << drawn.name().toStdString();
        }
    }
    EXPECT_EQ(grab.size(), (QSizeF(window->size()) * scale).toSize());
}

// A picture at the screen's pixels, not enlarged: the copy fills the slot at twice the pixels.
TEST_F(ScaledWindow, ReelSlotShowsTheCopyPixelForPixelAboveScale1AndThePictureAt1)
{
    const QByteArray copy = twoToneCopy();
    for (int face = 1; face <= vex::kFaceCount; ++face) {
        folder.writeBytes(QString("face%1@2x.jpg").arg(face), copy);
    }
    playFaceOne();
    const QImage grab = grabbed();
    const QWidget& slot = *find(kReel1FaceOne);
    // Inside the slot's sunken border, two pixels wide at scale 1.
    const QPointF pictureCorner = QPointF(slot.mapTo(client(), QPoint(2, 2)));
    if (screenScale() == 1) {
        EXPECT_EQ(find<QLabel>(kReel1FaceOne)->pixmap().devicePixelRatio(), 1.0);
        EXPECT_TRUE(sameColour(pixelAt(grab, *client(), pictureCorner + QPointF(110, 60)), faceFileColour(1)));
        return;
    }
    EXPECT_EQ(find<QLabel>(kReel1FaceOne)->pixmap().devicePixelRatio(), 2.0);
    EXPECT_TRUE(sameColour(pixelAt(grab, *client(), pictureCorner + QPointF(10, 60)), kCopyLeft));
    EXPECT_TRUE(sameColour(pixelAt(grab, *client(), pictureCorner + QPointF(115, 60)), kCopyRight));
    if (screenScale() == 2) {
        const QImage decoded = QImage::fromData(copy).convertToFormat(grab.format());
        const QPoint onWindow = slot.mapTo(window, QPoint(2, 2)) * 2;
        EXPECT_EQ(grab.copy(QRect(onWindow, QSize(250, 250))), decoded) << "the copy's own pixels";
    }
}

// The session view draws a recalled face from the copy above scale 1, at the screen's pixels
// over the place of the picture itself, and from the picture at 1.
TEST_F(ScaledWindow, SessionViewDrawsTheFacesCopyAboveScale1AndThePictureAt1)
{
    folder.writeBytes("face1@2x.jpg", twoToneCopy());
    playFaceOne();
    vex::SessionView* view = openSessionView();
    ASSERT_NE(view, nullptr);
    const QImage face = lastPlayFaceOnScreen(*view, 0, 1);
    const int middle = face.height() / 2;
    if (screenScale() == 1) {
        EXPECT_TRUE(sameColour(meanColour(face), faceFileColour(1)));
        return;
    }
    // Each half of the copy covers its half of the face's place, to the place's edges.
    for (const auto& [x, colour] :
         {std::pair{1, kCopyLeft}, std::pair{face.width() / 2 - 2, kCopyLeft},
          std::pair{face.width() / 2 + 2, kCopyRight}, std::pair{face.width() - 2, kCopyRight}}) {
        SCOPED_TRACE("x " + std::to_string(x) + " of " + std::to_string(face.width()));
        EXPECT_TRUE(sameColour(face.pixelColor(x, middle), colour)) << face.pixelColor(x, middle).name().toStdString();
    }
}

// A player's own picture always shows: one whose copy cannot be shown shows as at scale 1.
class OwnPicture : public ScaledWindow, public ::testing::WithParamInterface<BadCopy> {};

TEST_P(OwnPicture, ShowsThePictureAndPlaysOn)
{
    GetParam().write(folder, "face1@2x.jpg", twoToneCopy());
    playFaceOne();
    EXPECT_EQ(cues.played.size(), 31u) << "30 snaps and the win cue";
    const QPixmap shown = find<QLabel>(kReel1FaceOne)->pixmap();
    EXPECT_EQ(shown.devicePixelRatio(), 1.0);
    EXPECT_TRUE(sameColour(shown.toImage().pixelColor(60, 60), faceFileColour(1)));
    const QWidget& slot = *find(kReel1FaceOne);
    EXPECT_TRUE(
        sameColour(pixelAt(grabbed(), *client(), QPointF(slot.mapTo(client(), QPoint(64, 64)))), faceFileColour(1)));
}

INSTANTIATE_TEST_SUITE_P(Copies, OwnPicture, ::testing::ValuesIn(badCopies()),
                         [](const ::testing::TestParamInfo<BadCopy>& row) { return row.param.name; });

// The window's own pictures come in pairs: above scale 1 it opens with the copies, each in the
// place of its picture.
TEST_F(ScaledWindow, BuiltInPicturesAreTheCopiesAboveScale1)
{
    folder.remove("PAY2.bmp");
    openWindow();
    find<QAction>("MnuPaytable")->trigger();
    EXPECT_EQ(find("vexhollow")->geometry(), QRect(264, 8, 499, 194));
    EXPECT_EQ(find("Paytable")->geometry(), QRect(296, 8, 439, 231));
    const qreal expectedRatio = screenScale() > 1 ? 2 : 1;
    const char* const pictures[] = {"vexhollow", "Paytable", "girl1", "girl21", "girl51"};
    for (const char* name : pictures) {
        SCOPED_TRACE(name);
        EXPECT_EQ(find<QLabel>(name)->pixmap().devicePixelRatio(), expectedRatio);
    }
    EXPECT_EQ(find<QLabel>("vexhollow")->pixmap().size(), QSize(499, 194) * expectedRatio);
}

}  // namespace
