// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ui/image_control.h"
#include "window_fixture.h"

namespace {

// Checks the window just after it opens against a table of expected controls, one row a control,
// and then checks its fonts, caption, menu, focus, stacking and behaviour on resizing. LayoutTest
// opens a new window for each test, so a press or a resize in one cannot reach the next. The table
// is compared both ways: a row without a widget fails one test, and a widget without a row fails
// another. Tab order is checked from three sides against one list: Qt's focus chain, the tab
// indexes of the layout data, and real Tab presses. A new control therefore needs a row in the
// table and, if it takes the focus, a place in that list.
enum class Kind { Panel, Label, CheckBox, PushButton, ReelSlot, Image };

// Compared with the widget's first font family, its pixel size and its weight, so a font set in
// points would not match.
struct Font {
    const char* family;
    int pixelSize;  // at 96 dots per inch
    bool bold;
};

// Stand-ins for the platform's dialog font, "News Gothic" 9.75 point bold and "Impact" 12 point.
const Font kDialog{"Liberation Sans", 11, false};
// 9.75 points at 96 dots per inch is 9.75 * 96 / 72 = 13 pixels; in the same way the 12 points of
// kPlay make 16.
const Font kCounter{"Liberation Sans", 13, true};
const Font kPlay{"Liberation Sans Narrow", 16, true};

const QColor kGrey{128, 128, 128};
const QColor kWhite{255, 255, 255};
const QColor kRed{255, 0, 0};
// Not 0, which is a real index: "girl51" has it and comes first in the tab order.
constexpr int kNoTab = -1;

// One control as the window shows it when first shown.
struct ControlRow {
    // The object name, by which the test finds the widget and looks up its entry in the layout
    // data.
    const char* name;
    Kind kind;
    const char* container;  // "": the client area
    QRect place;            // pixels, on the container
    bool shown;
    // Null skips the check of the text, while "" demands an empty one.
    const char* text;                  // a panel has none
    std::optional<QColor> textColour;  // none: the platform's
    // None also means that the widget must not fill its own background.
    std::optional<QColor> background;  // none: the platform's
    Font font;
    // With kNoTab the control must refuse the focus altogether, by click as well as by Tab.
    int tabIndex;
};

// The six faces of a reel share one place, and one of them is shown at the start. Reels stand 144
// pixels apart: 129 of width and a gap of 15.
const QRect kReel1{16, 248, 129, 129};
const QRect kReel2{160, 248, 129, 129};
const QRect kReel3{304, 248, 129, 129};
const QRect kReel4{448, 248, 129, 129};
const QRect kReel5{592, 248, 129, 129};

using K = Kind;
// Places count from the container's corner, not the window's: "Label1" at 16, 16 in "Frame1",
// itself at 8, 8, lies at 24, 24 of the client area.
const ControlRow kControls[] = {
    {"vexhollow", K::Image, "", {264, 8, 499, 194}, true, "", {}, {}, kDialog, kNoTab},
    {"Paytable", K::Image, "", {296, 8, 439, 231}, false, "", {}, {}, kDialog, kNoTab},
    {"Frame1", K::Panel, "", {8, 8, 257, 177}, true, nullptr, {}, kGrey, kDialog, kNoTab},
    {"Label1", K::Label, "Frame1", {16, 16, 217, 25}, true, "CREDITS: 0", kWhite, kGrey, kCounter, kNoTab},
    {"Label3", K::Label, "Frame1", {16, 48, 217, 25}, true, "", kWhite, kGrey, kCounter, kNoTab},
    // The load step has written the high score of "Print.txt", " 0 ".
    {"Label4", K::Label, "Frame1", {16, 144, 153, 25}, true, "HISCORE: 0", kWhite, kGrey, kCounter, kNoTab},
    {"Check1", K::CheckBox, "Frame1", {8, 80, 33, 25}, true, "$1", {}, kGrey, kDialog, 7},
    {"Check2", K::CheckBox, "Frame1", {48, 80, 33, 25}, true, "$2", {}, kGrey, kDialog, 8},
    {"Check5", K::CheckBox, "Frame1", {88, 80, 33, 25}, true, "$5", {}, kGrey, kDialog, 9},
    {"Check10", K::CheckBox, "Frame1", {136, 80, 57, 25}, true, "$10", {}, kGrey, kDialog, 10},
    {"Check20", K::CheckBox, "Frame1", {192, 80, 57, 25}, true, "$20", {}, kGrey, kDialog, 11},
    {"Check50", K::CheckBox, "Frame1", {136, 112, 57, 17}, true, "$50", {}, kGrey, kDialog, 12},
    {"Check100", K::CheckBox, "Frame1", {192, 112, 57, 17}, true, "$100", {}, kGrey, kDialog, 13},
    {"Frame2", K::Panel, "", {16, 88, 233, 49}, false, nullptr, {}, kGrey, kDialog, kNoTab},
    {"Label2", K::Label, "Frame2", {56, 16, 145, 17}, true, "10 CENTS TO PLAY !", kRed, kGrey, kPlay, kNoTab},
    {"Command1", K::PushButton, "", {296, 440, 145, 33}, true, "PRESS TO PLAY", {}, {}, kPlay, 6},
    {"girl1", K::ReelSlot, "", kReel1, true, "", {}, {}, kDialog, 37},
    {"girl2", K::ReelSlot, "", kReel1, false, "", {}, {}, kDialog, 32},
    {"girl3", K::ReelSlot, "", kReel1, false, "", {}, {}, kDialog, 33},
    {"girl4", K::ReelSlot, "", kReel1, false, "", {}, {}, kDialog, 34},
    {"girl5", K::ReelSlot, "", kReel1, false, "", {}, {}, kDialog, 35},
    {"girl6", K::ReelSlot, "", kReel1, false, "", {}, {}, kDialog, 36},
    {"girl21", K::ReelSlot, "", kReel2, true, "", {}, {}, kDialog, 31},
    {"girl22", K::ReelSlot, "", kReel2, false, "", {}, {}, kDialog, 26},
    {"girl23", K::ReelSlot, "", kReel2, false, "", {}, {}, kDialog, 27},
    {"girl24", K::ReelSlot, "", kReel2, false, "", {}, {}, kDialog, 28},
    {"girl25", K::ReelSlot, "", kReel2, false, "", {}, {}, kDialog, 29},
    {"girl26", K::ReelSlot, "", kReel2, false, "", {}, {}, kDialog, 30},
    {"girl31", K::ReelSlot, "", kReel3, true, "", {}, {}, kDialog, 25},
    {"girl32", K::ReelSlot, "", kReel3, false, "", {}, {}, kDialog, 20},
    {"girl33", K::ReelSlot, "", kReel3, false, "", {}, {}, kDialog, 21},
    {"girl34", K::ReelSlot, "", kReel3, false, "", {}, {}, kDialog, 22},
    {"girl35", K::ReelSlot, "", kReel3, false, "", {}, {}, kDialog, 23},
    {"girl36", K::ReelSlot, "", kReel3, false, "", {}, {}, kDialog, 24},
    {"girl41", K::ReelSlot, "", kReel4, true, "", {}, {}, kDialog, 14},
    {"girl42", K::ReelSlot, "", kReel4, false, "", {}, {}, kDialog, 15},
    {"girl43", K::ReelSlot, "", kReel4, false, "", {}, {}, kDialog, 16},
    {"girl44", K::ReelSlot, "", kReel4, false, "", {}, {}, kDialog, 17},
    {"girl45", K::ReelSlot, "", kReel4, false, "", {}, {}, kDialog, 18},
    {"girl46", K::ReelSlot, "", kReel4, false, "", {}, {}, kDialog, 19},
    {"girl51", K::ReelSlot, "", kReel5, true, "", {}, {}, kDialog, 0},
    {"girl52", K::ReelSlot, "", kReel5, false, "", {}, {}, kDialog, 1},
    {"girl53", K::ReelSlot, "", kReel5, false, "", {}, {}, kDialog, 2},
    {"girl54", K::ReelSlot, "", kReel5, false, "", {}, {}, kDialog, 3},
    {"girl55", K::ReelSlot, "", kReel5, false, "", {}, {}, kDialog, 4},
    {"girl56", K::ReelSlot, "", kReel5, false, "", {}, {}, kDialog, 5},
};

// Every control that takes the keyboard focus, in tab order, shown or not.
const std::vector<std::string> kTabChain{
    "girl51",  "girl52",  "girl53",  "girl54",   "girl55", "girl56", "Command1", "Check1", "Check2", "Check5",
    "Check10", "Check20", "Check50", "Check100", "girl41", "girl42", "girl43",   "girl44", "girl45", "girl46",
    "girl32",  "girl33",  "girl34",  "girl35",   "girl36", "girl31", "girl22",   "girl23", "girl24", "girl25",
    "girl26",  "girl21",  "girl2",   "girl3",    "girl4",  "girl5",  "girl6",    "girl1",
};

// Tells apart kinds that Qt's classes alone do not. A QLabel is also a QFrame, so a panel must be
// a frame that is no label; a plain label and a reel slot are both labels and differ by their
// border.
bool isOfKind(const QWidget& widget, Kind kind)
{
    const auto* label = qobject_cast<const QLabel*>(&widget);
    const bool image = qobject_cast<const vex::ImageControl*>(&widget) != nullptr;
    switch (kind) {
    case Kind::Panel: return qobject_cast<const QFrame*>(&widget) != nullptr && label == nullptr;
    case Kind::Label: return label != nullptr && !image && label->frameShape() == QFrame::NoFrame;
    case Kind::CheckBox: return qobject_cast<const QCheckBox*>(&widget) != nullptr;
    case Kind::PushButton: return qobject_cast<const QPushButton*>(&widget) != nullptr;
    // A picture in a sunken border two pixels wide.
    case Kind::ReelSlot:
        return label != nullptr && !image && label->frameShape() == QFrame::Panel &&
               label->frameShadow() == QFrame::Sunken && label->lineWidth() == 2;
    case Kind::Image: return image;
    }
    // Reached by no enumerator, since every case above returns.
    return false;
}

// Readable in a failure message.
std::array<int, 4> numbers(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
// Gives "#rrggbb", so colours that differ in opacity alone compare as equal.
std::string nameOf(const QColor& colour) { return colour.name().toStdString(); }

// A widget that is neither a label nor a button gives an empty string, which matches a row whose
// text is "".
QString textOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    return button != nullptr ? button->text() : QString();
}

class LayoutTest : public WindowFixture {
protected:
    void SetUp() override { openWindow(); }

    // Takes in the controls inside the panels too, since findChildren searches to any depth.
    // Places are relative to the parent, so a panel that moved would show under its own name and
    // not under those of its children.
    std::map<QString, QRect> geometries() const
    {
        std::map<QString, QRect> all;
        for (const QWidget* control : client()->findChildren<QWidget*>()) {
            all[control->objectName()] = control->geometry();
        }
        return all;
    }

    // The controls that Tab gives the focus to, in turn.
    std::vector<std::string> tabbing(int presses) const
    {
        std::vector<std::string> visited;
        for (int i = 0; i < presses; ++i) {
            // The key goes to whichever widget has the focus at that moment. There is none until
            // the window is active, so a caller waits for that first.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return visited;
    }
};

TEST_F(LayoutTest, EveryControlHasItsKindPlaceTextColoursFontAndTabIndex)
{
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const QWidget* widget = find(row.name);
        // Stops the whole test, as the lines below dereference the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(isOfKind(*widget, row.kind));
        EXPECT_EQ(widget->parentWidget(), *row.container == '\0' ? client() : find(row.container));
        EXPECT_EQ(numbers(widget->geometry()), numbers(row.place));
        // isHidden() asks about the control's own state, where isVisible() would also ask about
        // its parents: "Label2" counts as shown although its panel "Frame2" is hidden.
        EXPECT_EQ(widget->isHidden(), !row.shown);
        if (row.text != nullptr) {
            EXPECT_EQ(textOf(*widget).toStdString(), row.text);
        }
        const QPalette platform = QApplication::palette(widget);
        // Widgets differ in the role they paint their background with, and one that sets none
        // takes its parent's, so the role is asked for rather than assumed.
        const QPalette::ColorRole background = widget->backgroundRole();
        EXPECT_EQ(nameOf(widget->palette().color(QPalette::WindowText)),
                  nameOf(row.textColour.value_or(platform.color(QPalette::WindowText))));
        EXPECT_EQ(nameOf(widget->palette().color(background)),
                  nameOf(row.background.value_or(platform.color(background))));
        // A background colour in the palette is not enough: without the fill, a child widget lets
        // its parent show through.
        EXPECT_EQ(widget->autoFillBackground(), row.background.has_value());
        EXPECT_EQ(widget->font().families().value(0).toStdString(), row.font.family);
        EXPECT_EQ(widget->font().pixelSize(), row.font.pixelSize);
        EXPECT_EQ(widget->font().bold(), row.font.bold);
        EXPECT_EQ(widget->focusPolicy(), row.tabIndex == kNoTab ? Qt::NoFocus : Qt::StrongFocus);
        // A widget does not keep its tab index, so the number is checked in the layout data.
        EXPECT_EQ(vex::layoutOf(row.name).tabIndex, row.tabIndex);
    }
}

TEST_F(LayoutTest, WindowHoldsTheseControlsAndNoOthers)
{
    std::set<std::string> expected;
    for (const ControlRow& row : kControls) {
        expected.insert(row.name);
    }
    std::set<std::string> onWindow;
    // A child without a name comes in as "" and fails the comparison as well; two of the same name
    // would count as one.
    for (const QWidget* control : client()->findChildren<QWidget*>()) {
        onWindow.insert(control->objectName().toStdString());
    }
    EXPECT_EQ(onWindow, expected);
}

TEST_F(LayoutTest, NamedFontsAreInstalledSoTheWindowLooksAlikeEverywhere)
{
    for (const char* family : {"Liberation Sans", "Liberation Sans Narrow"}) {
        SCOPED_TRACE(family);
        // QFont keeps the family it was asked for even when that is missing, so the font checks on
        // the widgets would still pass. QFontInfo names the family really used.
        EXPECT_EQ(QFontInfo(QFont(family)).family(), family);
    }
}

TEST_F(LayoutTest, WindowIsNamedCaptionedAndPlacedByItsClientArea)
{
    EXPECT_EQ(window->objectName(), "Vexhollow");
    EXPECT_EQ(window->windowTitle(), "Vexhollow Slot Machine");
    EXPECT_EQ(client()->size(), QSize(739, 514));
    // Measured at the client area's corner, so the menu bar and the window's frame lie outside
    // these numbers.
    EXPECT_EQ(client()->mapToGlobal(QPoint(0, 0)), QPoint(143, 156));
    EXPECT_EQ(client()->palette().color(QPalette::Window), Qt::black);
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(LayoutTest, MenuHoldsPaytableAboveExitUnderABlankAndMenuWithTheKeysBetween)
{
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    // The ampersand makes the blank after it the access key, so Alt and the space bar open the
    // menu.
    EXPECT_EQ(bar[0]->text(), "& Menu");
    QMenu* menu = bar[0]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "MnuExit");
    struct Item {
        const char* name;
        QString text;
        QString shortcut;
        bool checkable;
    };
    const Item expected[] = {
        {"MnuPaytable", "Paytable", "", false},
        {"MnuSession", QString::fromUtf8("Session meters\u2026"), "R", false},
        {"MnuSound", "Sound", "M", true},
        {"MnuEnd", "Exit", "", false},
    };
    const QList<QAction*> items = menu->actions();
    // Must hold before the loop, which reads items by the index of the expected row.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const Item& item = expected[index];
        const QAction* action = items[static_cast<qsizetype>(index)];
        SCOPED_TRACE(item.name);
        EXPECT_EQ(action->objectName(), item.name);
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->shortcut().toString(), item.shortcut);
        EXPECT_EQ(action->isCheckable(), item.checkable);
        EXPECT_FALSE(action->isSeparator());
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(action->isVisible());
    }
}

// That it shows no focus mark there is a screenshot test's (FocusMarkTest).
TEST_F(LayoutTest, FocusStartsOnReelFive)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), find("girl51"));
}

TEST_F(LayoutTest, FocusChainIsTheTabOrderOfTheLayout)
{
    std::vector<std::string> chain;
    QWidget* widget = find("girl51");
    do {
        // The chain also links widgets that Tab passes over, so they are left out here. Hidden
        // controls stay in, as hiding does not take a widget off the chain.
        if (widget->focusPolicy() & Qt::TabFocus) {
            chain.push_back(widget->objectName().toStdString());
        }
        // The chain is a ring, so the walk ends back at "girl51". The test comes after the step
        // because the start is also the end.
        widget = widget->nextInFocusChain();
    } while (widget != find("girl51"));
    EXPECT_EQ(chain, kTabChain);

    // The map sorts by tab index, from 0 for "girl51" to 37 for "girl1". If two controls shared an
    // index, emplace would keep the first, and the missing name would fail the comparison.
    std::map<int, std::string> byTabIndex;
    for (const vex::ControlLayout& layout : vex::kLayout) {
        if (layout.tabIndex != vex::kNoTab) {
            byTabIndex.emplace(layout.tabIndex, layout.name);
        }
    }
    std::vector<std::string> layoutOrder;
    for (const auto& [tabIndex, name] : byTabIndex) {
        layoutOrder.push_back(name);
    }
    EXPECT_EQ(layoutOrder, kTabChain);
}

struct TabRound {
    const char* name;
    bool afterFirstPress;              // the money boxes hidden for good
    std::vector<std::string> visited;  // by Tab from girl51 round to it
};

// Lets GoogleTest print a row by its name rather than as raw bytes.
void PrintTo(const TabRound& row, std::ostream* os) { *os << row.name; }

class TabTest : public LayoutTest, public ::testing::WithParamInterface<TabRound> {};

TEST_P(TabTest, VisitsTheShownControlsInOrderAndSkipsHiddenOnes)
{
    if (GetParam().afterFirstPress) {
        pressToPlay();
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Gives both rounds the same start, whatever had the focus before.
    find("girl51")->setFocus();
    // The length of the expected list sets the number of presses: 13 at the start and 6 once the
    // money boxes are gone. The last press must come back to "girl51", which shows that the round
    // closes.
    EXPECT_EQ(tabbing(static_cast<int>(GetParam().visited.size())), GetParam().visited);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, TabTest,
    ::testing::Values(TabRound{"AtStart",
                               false,
                               {"Command1", "Check1", "Check2", "Check5", "Check10", "Check20", "Check50", "Check100",
                                "girl41", "girl31", "girl21", "girl1", "girl51"}},
                      TabRound{
                          "AfterTheFirstPress", true, {"Command1", "girl41", "girl31", "girl21", "girl1", "girl51"}}),
    [](const ::testing::TestParamInfo<TabRound>& row) { return row.param.name; });

TEST_F(LayoutTest, PricePanelLiesOverTheMoneyPanel)
{
    // childAt() gives the innermost visible widget, which may be a label or a check box in the
    // panel, so the panel's descendants count as the panel.
    const auto topIsIn = [this](const QPoint& at, std::string_view panel) {
        QWidget* top = client()->childAt(at);
        return top == find(panel) || find(panel)->isAncestorOf(top);
    };
    const QRect pricePanel = find("Frame2")->geometry();
    // "Frame2" lies directly on the client area, so its corners serve as they are: 16, 88, then
    // 132, 112, then 248, 136, the last pixel still inside it.
    const std::vector<QPoint> points{pricePanel.topLeft(), pricePanel.center(), pricePanel.bottomRight()};
    for (const QPoint& at : points) {
        // The price panel is still hidden, and childAt() skips hidden widgets, so the money panel
        // is found in the same places.
        EXPECT_TRUE(topIsIn(at, "Frame1")) << at.x() << "," << at.y();
    }
    pressToPlay();
    for (const QPoint& at : points) {
        EXPECT_TRUE(topIsIn(at, "Frame2")) << at.x() << "," << at.y();
    }
}

TEST_F(LayoutTest, PayTableLiesOverTheBannerAndUnderTheReels)
{
    // Tall enough to reach down to the reels.
    folder.writePicture("PAY2.bmp", kPayShownColour, {439, 400});
    // The picture has to be written before this, since choosing the pay table reads it. At 400
    // pixels tall it runs from 8 down to 407 and covers the reels' 248 to 376; at the usual 231 it
    // would end above them and prove nothing.
    find<QAction>("MnuPaytable")->trigger();
    // 306, 18 lies inside both the banner and the pay table, so the answer tells which is on top.
    const QPoint overBanner(296 + 10, 8 + 10);
    const QPoint overReel3 = find("girl31")->geometry().center();
    EXPECT_EQ(client()->childAt(overBanner), find("Paytable"));
    EXPECT_EQ(client()->childAt(overReel3), find("girl31"));
}

TEST_F(LayoutTest, ResizingMovesAndScalesNothingAndShowsBlack)
{
    const auto before = geometries();
    // One size larger and one smaller than the client area's own 739 by 514.
    for (const QSize size : {QSize(1000, 760), QSize(300, 200)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        // Lets the resize reach the window and its children before they are measured.
        QApplication::processEvents();
        EXPECT_EQ(geometries(), before);
    }
    // The loop ends at 300 by 200, where the pixel read below would lie outside the picture. At
    // this size it lies beyond the original client area, where no control stands.
    window->resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(client()->grab().toImage().pixelColor(950, 700), QColor(Qt::black));
}

}  // namespace
