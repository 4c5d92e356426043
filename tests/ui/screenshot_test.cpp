// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>

#include "rules/faces.h"
#include "window_fixture.h"

namespace {

using vex::pixels;

const QColor kPanelGrey{128, 128, 128};

// The top-left corner of a reel's picture on the client area, reel 1..5: inside the 2-pixel
// border of slots 129 pixels wide, 15 pixels apart, from 16, 248.
QPoint reelPictureCorner(int reel)
{
    const QPoint kSlotCorners[] = {{16, 248}, {160, 248}, {304, 248}, {448, 248}, {592, 248}};
    return kSlotCorners[reel - 1] + QPoint(2, 2);
}

int countPixels(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& matches)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += matches(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool isRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool isWhite(const QColor& c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }

class ScreenshotTest : public WindowFixture {
protected:
    QImage screen() const { return client()->grab().toImage(); }
};

TEST_F(ScreenshotTest, StartShowsPanelBannerAndReelsOnBlack)
{
    openWindow();
    const QImage shot = screen();
    ASSERT_EQ(shot.size(), QSize(739, 514));

    EXPECT_EQ(shot.pixelColor(208, 158), kPanelGrey) << "money panel, right of the high score";
    EXPECT_GT(countPixels(shot, QRect(16, 16, 217, 25), isWhite), 20) << "white credit text";
    EXPECT_EQ(shot.pixelColor(300, 400), QColor(Qt::black)) << "between the reels and the button";

    for (int gap = 1; gap < vex::kReelCount; ++gap) {
        SCOPED_TRACE(gap);
        const int x = reelPictureCorner(gap).x() - 2 + 129 + 7;
        EXPECT_EQ(shot.pixelColor(x, 300), QColor(Qt::black)) << "the gap after reel " << gap;
    }

    const QImage face1(":/builtin/face1.jpg");
    for (int reel = 1; reel <= vex::kReelCount; ++reel) {
        SCOPED_TRACE(reel);
        for (const QPoint at : {QPoint(5, 5), QPoint(62, 62), QPoint(120, 100)}) {
            EXPECT_EQ(shot.pixelColor(reelPictureCorner(reel) + at), face1.pixelColor(at));
        }
    }

    const QImage banner(":/builtin/vexhollow.bmp");
    const QPoint bannerCorner(pixels(3960), pixels(120));
    // The last point is the banner's right end, 24 pixels of which lie beyond the client area.
    for (const QPoint at : {QPoint(10, 10), QPoint(249, 97), QPoint(100, 150), QPoint(474, 190)}) {
        EXPECT_EQ(shot.pixelColor(bannerCorner + at), banner.pixelColor(at)) << at.x() << "," << at.y();
    }
}

TEST_F(ScreenshotTest, AfterAPlayThePricePanelIsRedOnGreyAndTheReelsShowTheirFiles)
{
    openWindow({"4 0 2 5 3"});
    deposit("Check1");
    pressToPlay();
    const QImage shot = screen();

    const QRect label2(pixels(240 + 840), pixels(1320 + 240), pixels(2175), pixels(255));
    EXPECT_GT(countPixels(shot, label2, isRed), 40) << "red price text";
    EXPECT_EQ(shot.pixelColor(label2.topLeft() - QPoint(8, 8)), kPanelGrey) << "price panel";
    // Where "$1" had its box, inside the price panel's border.
    const QRect firstCheckBox(pixels(120 + 120) + 3, pixels(120 + 1200) + 3, 20, 20);
    EXPECT_EQ(countPixels(shot, firstCheckBox, [](const QColor& c) { return c == kPanelGrey; }), 20 * 20)
        << "no check box shows";

    const vex::Face drawn[] = {4, 0, 2, 5, 3};
    for (int reel = 1; reel <= vex::kReelCount; ++reel) {
        SCOPED_TRACE(reel);
        EXPECT_TRUE(
            sameColour(shot.pixelColor(reelPictureCorner(reel) + QPoint(62, 62)), faceFileColour(drawn[reel - 1])));
    }
    EXPECT_EQ(shot.pixelColor(208, 158), kPanelGrey);
}

TEST_F(ScreenshotTest, PayTableCoversTheBannerButItsLeftEdge)
{
    openWindow();
    find<QAction>("MnuPaytable")->trigger();
    const QImage shot = screen();
    const QImage banner(":/builtin/vexhollow.bmp");
    EXPECT_TRUE(sameColour(shot.pixelColor(pixels(4440) + 10, pixels(120) + 10), kPayShownColour));
    EXPECT_EQ(shot.pixelColor(pixels(3960) + 5, pixels(120) + 60), banner.pixelColor(5, 60));
}

struct FocusMarkRow {
    const char* control;
    bool marked;  // draws a focus mark while it has the keyboard focus
};

void PrintTo(const FocusMarkRow& row, std::ostream* os) { *os << row.control; }

class FocusMarkTest : public ScreenshotTest, public ::testing::WithParamInterface<FocusMarkRow> {
protected:
    void SetUp() override
    {
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Tab, as the player presses it; a focus that came by the keyboard is the one styles mark.
    static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
};

// The control drawn with the keyboard focus on it, and again once Tab has taken the focus on.
TEST_P(FocusMarkTest, ShowsOnlyOnControlsThatDrawOne)
{
    QWidget* control = find(GetParam().control);
    for (int press = 0; press < 20 && QApplication::focusWidget() != control; ++press) {
        tab();
    }
    ASSERT_EQ(QApplication::focusWidget(), control) << "Tab never reached it";
    const QImage focused = control->grab().toImage();
    tab();
    ASSERT_NE(QApplication::focusWidget(), control);
    EXPECT_EQ(focused != control->grab().toImage(), GetParam().marked);
}

// The shown reel slot that has the focus when the window opens draws none.
INSTANTIATE_TEST_SUITE_P(Controls, FocusMarkTest,
                         ::testing::Values(FocusMarkRow{"girl51", false}, FocusMarkRow{"girl1", false},
                                           FocusMarkRow{"Command1", true}, FocusMarkRow{"Check1", true},
                                           FocusMarkRow{"Check100", true}),
                         [](const ::testing::TestParamInfo<FocusMarkRow>& row) { return row.param.control; });

// The game draws with the platform's style behind a proxy of its own; the window must look
// right whatever the application's style.
struct StyleRow {
    const char* name;
    std::function<QStyle*()> make;
};

void PrintTo(const StyleRow& row, std::ostream* os) { *os << row.name; }

const StyleRow kFusion{"Fusion", [] { return QStyleFactory::create("Fusion"); }};
const StyleRow kFusionBehindAProxy{"FusionBehindAProxy",
                                   [] { return new QProxyStyle(QStyleFactory::create("Fusion")); }};
const StyleRow kWindows{"Windows", [] { return QStyleFactory::create("Windows"); }};

class StyledScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<StyleRow> {
protected:
    void SetUp() override
    {
        previousStyle_ = QApplication::style()->name();
        QApplication::setStyle(GetParam().make());
        openWindow();
    }
    void TearDown() override
    {
        game.reset();
        window = nullptr;
        QApplication::setStyle(previousStyle_);
    }

private:
    QString previousStyle_;
};

bool isInk(const QColor& c) { return c.lightness() < 128; }

// Columns of ink in the picture, left to right, each with the rows it spans.
struct InkColumn {
    int x;
    int top;
    int bottom;
};

std::vector<InkColumn> inkColumns(const QImage& image, const QRect& area)
{
    std::vector<InkColumn> columns;
    for (int x = area.left(); x <= area.right(); ++x) {
        std::optional<InkColumn> column;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (isInk(image.pixelColor(x, y))) {
                column = column ? InkColumn{x, column->top, y} : InkColumn{x, y, y};
            }
        }
        if (column) {
            columns.push_back(*column);
        }
    }
    return columns;
}

using MenuTitleTest = StyledScreenshotTest;

TEST_P(MenuTitleTest, ShowsABlankThenMenuWithNothingUnderTheBlank)
{
    QMenuBar* bar = window->menuBar();
    const QImage drawn = bar->grab().toImage();
    const QRect item = bar->actionGeometry(bar->actions().value(0));
    const std::vector<InkColumn> ink = inkColumns(drawn, item);
    ASSERT_FALSE(ink.empty()) << "the title is drawn";
    const int inkTop = std::ranges::min(ink, {}, &InkColumn::top).top;
    const int inkBottom = std::ranges::max(ink, {}, &InkColumn::bottom).bottom;
    // The first ink is the stem of the M, as tall as the word; an underline would be a
    // short stroke left of it, below the letters.
    const InkColumn& first = ink.front();
    EXPECT_GE(first.bottom - first.top + 1, (inkBottom - inkTop + 1) / 2)
        << "a short stroke at x " << first.x << ", rows " << first.top << ".." << first.bottom;
    // Centred in its item, the word stands right of the middle by about half a blank.
    const int gapBefore = first.x - item.left();
    const int gapAfter = item.right() - ink.back().x;
    EXPECT_GE(gapBefore - gapAfter, 2) << "no blank before the word";
}

INSTANTIATE_TEST_SUITE_P(Styles, MenuTitleTest, ::testing::Values(kFusion, kFusionBehindAProxy, kWindows),
                         [](const ::testing::TestParamInfo<StyleRow>& row) { return row.param.name; });

using PlayButtonTest = StyledScreenshotTest;

TEST_P(PlayButtonTest, OutlineShowsAgainstTheBlackWindow)
{
    const QImage shot = screen();
    const QRect button(pixels(4440), pixels(6600), pixels(2175), pixels(495));
    ASSERT_EQ(shot.pixelColor(button.topLeft() - QPoint(3, 3)), QColor(Qt::black)) << "black around the button";
    // Left of the caption, inside the outline.
    const QColor face = shot.pixelColor(button.left() + 5, button.center().y());
    // The middle of each side, where the outline runs: neither black nor the button's face.
    const QPoint sides[] = {QPoint(button.left(), button.center().y()), QPoint(button.right(), button.center().y()),
                            QPoint(button.center().x(), button.top()), QPoint(button.center().x(), button.bottom())};
    for (const QPoint& at : sides) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        const QColor outline = shot.pixelColor(at);
        EXPECT_GE(outline.lightness(), 64) << "visible on black";
        EXPECT_LE(outline.lightness(), face.lightness() - 24) << "set off from the button's face";
    }
}

// The platform's style here; its outline takes the colours the button is given.
INSTANTIATE_TEST_SUITE_P(Styles, PlayButtonTest, ::testing::Values(kFusion, kFusionBehindAProxy),
                         [](const ::testing::TestParamInfo<StyleRow>& row) { return row.param.name; });

}  // namespace
