#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>

#include "machine/credits.h"
#include "ui/image_control.h"
#include "window_fixture.h"

namespace {

using vex::ControlKind;
using vex::ControlLayout;
using vex::kLayout;
using vex::pixels;

QColor qcolour(const vex::Rgb& rgb) { return {rgb.red, rgb.green, rgb.blue}; }

bool isWidget(const ControlLayout& layout)
{
    return layout.kind != ControlKind::Window && layout.kind != ControlKind::MenuTitle &&
           layout.kind != ControlKind::MenuItem;
}

class LayoutTest : public WindowFixture {
protected:
    void SetUp() override { openWindow(); }

    QString textOf(const ControlLayout& layout) const
    {
        if (layout.kind == ControlKind::CheckBox) {
            return vex::toQString(std::ranges::find(vex::kMoneyButtons, layout.name, &vex::MoneyButton::control)->caption);
        }
        return vex::toQString(layout.content);
    }

    std::map<std::string_view, QRect> geometries() const
    {
        std::map<std::string_view, QRect> all;
        for (const ControlLayout& layout : kLayout) {
            if (isWidget(layout)) {
                all[layout.name] = find(layout.name)->geometry();
            }
        }
        return all;
    }

    // The focusable controls in the order Tab visits them, starting from girl51.
    std::vector<QString> tabbing(int presses) const
    {
        std::vector<QString> visited;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget()->objectName());
        }
        return visited;
    }
};

TEST_F(LayoutTest, EveryControlHasItsPlaceTextColoursAndFont)
{
    for (const ControlLayout& layout : kLayout) {
        if (!isWidget(layout)) {
            continue;
        }
        SCOPED_TRACE(std::string(layout.name));
        QWidget* widget = find(layout.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), vex::pixelRect(layout.place));
        const QWidget* container = layout.container == vex::kWindowName ? client() : find(layout.container);
        EXPECT_EQ(widget->parentWidget(), container);
        EXPECT_EQ(widget->isHidden(), !layout.shownAtStart);
        if (const auto* label = qobject_cast<QLabel*>(widget); label && layout.kind == ControlKind::Label) {
            if (layout.name != "Label4") {  // the load step writes the high score
                EXPECT_EQ(label->text(), textOf(layout));
            }
        } else if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), textOf(layout));
        }
        if (layout.colours.background) {
            EXPECT_EQ(widget->palette().color(widget->backgroundRole()), qcolour(*layout.colours.background));
            EXPECT_TRUE(widget->autoFillBackground());
        }
        if (layout.colours.text) {
            EXPECT_EQ(widget->palette().color(QPalette::WindowText), qcolour(*layout.colours.text));
        }
        const vex::FontSpec& font = layout.font != nullptr ? *layout.font : vex::kDialogFont;
        EXPECT_EQ(widget->font().families().value(0), vex::toQString(font.families[0]));
        EXPECT_EQ(widget->font().bold(), font.bold);
        EXPECT_EQ(widget->font().pixelSize(), qRound(font.points * 4 / 3));
        EXPECT_EQ(widget->focusPolicy(), layout.tabIndex == vex::kNoTab ? Qt::NoFocus : Qt::StrongFocus);
    }
}

TEST_F(LayoutTest, NamedFontsAreInstalledSoTheWindowLooksAlikeEverywhere)
{
    for (const vex::FontSpec* spec : {&vex::kDialogFont, &vex::kCounterFont, &vex::kPlayFont}) {
        const QString family = vex::toQString(spec->families[0]);
        SCOPED_TRACE(family.toStdString());
        QFont font(family);
        EXPECT_EQ(QFontInfo(font).family(), family);
    }
}

TEST_F(LayoutTest, WindowIsNamedCaptionedAndPlacedByItsClientArea)
{
    EXPECT_EQ(window->objectName(), "Vexhollow");
    EXPECT_EQ(window->windowTitle(), "Vexhollow Slot Machine");
    EXPECT_EQ(client()->size(), QSize(739, 514));
    EXPECT_EQ(client()->mapToGlobal(QPoint(0, 0)), QPoint(143, 156));
    EXPECT_EQ(client()->palette().color(QPalette::Window), Qt::black);
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(LayoutTest, MenuHoldsPaytableAboveExitUnderABlankAndMenu)
{
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), "& Menu");
    QMenu* menu = bar[0]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "MnuExit");
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->objectName(), "MnuPaytable");
    EXPECT_EQ(items[0]->text(), "Paytable");
    EXPECT_EQ(items[1]->objectName(), "MnuEnd");
    EXPECT_EQ(items[1]->text(), "Exit");
    for (const QAction* item : items) {
        EXPECT_TRUE(item->shortcut().isEmpty());
        EXPECT_FALSE(item->isCheckable());
        EXPECT_FALSE(item->isSeparator());
        EXPECT_TRUE(item->isEnabled());
    }
}

TEST_F(LayoutTest, FocusStartsOnReelFiveWithoutAFocusMark)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), find("girl51"));
    // Both show the built-in face 1; a focus mark would tell them apart.
    EXPECT_EQ(find("girl51")->grab().toImage(), find("girl41")->grab().toImage());
}

TEST_F(LayoutTest, FocusChainFollowsTheTabIndexes)
{
    std::vector<std::pair<int, QString>> byTabIndex;
    for (const ControlLayout& layout : kLayout) {
        if (layout.tabIndex != vex::kNoTab) {
            byTabIndex.emplace_back(layout.tabIndex, vex::toQString(layout.name));
        }
    }
    std::ranges::sort(byTabIndex);
    std::vector<QString> chain;
    QWidget* widget = find("girl51");
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            chain.push_back(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != find("girl51"));
    std::vector<QString> expected;
    for (const auto& [tabIndex, name] : byTabIndex) {
        expected.push_back(name);
    }
    EXPECT_EQ(chain, expected);
}

TEST_F(LayoutTest, TabVisitsShownControlsInOrderAndSkipsHiddenSlots)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::vector<QString> expected{"Command1", "Check1", "Check2", "Check5", "Check10", "Check20", "Check50",
                                        "Check100", "girl41", "girl31", "girl21", "girl1", "girl51"};
    EXPECT_EQ(tabbing(static_cast<int>(expected.size())), expected);
}

TEST_F(LayoutTest, PricePanelLiesOverTheMoneyPanel)
{
    const auto topIsIn = [this](const QPoint& at, std::string_view panel) {
        QWidget* top = client()->childAt(at);
        return top == find(panel) || find(panel)->isAncestorOf(top);
    };
    const QRect pricePanel = find("Frame2")->geometry();
    const std::vector<QPoint> points{pricePanel.topLeft(), pricePanel.center(), pricePanel.bottomRight()};
    for (const QPoint& at : points) {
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
    find<QAction>("MnuPaytable")->trigger();
    const QPoint overBanner(pixels(4440) + 10, pixels(120) + 10);
    const QPoint overReel3 = find("girl31")->geometry().center();
    EXPECT_EQ(client()->childAt(overBanner), find("Paytable"));
    EXPECT_EQ(client()->childAt(overReel3), find("girl31"));
}

TEST_F(LayoutTest, ResizingMovesAndScalesNothingAndShowsBlack)
{
    const auto before = geometries();
    for (const QSize size : {QSize(1000, 760), QSize(300, 200)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(geometries(), before);
    }
    window->resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(client()->grab().toImage().pixelColor(950, 700), QColor(Qt::black));
}

}  // namespace
