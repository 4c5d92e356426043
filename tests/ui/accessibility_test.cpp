// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <map>

#include "ui/window_layout.h"
#include "window_fixture.h"

// Names a screen reader's action in a failing test's message.
void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

// Returns null when Qt has no interface for the object. Qt keeps and owns the interfaces it hands
// out, so callers must not delete them.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Both readers dereference the interface at once, so a caller must be sure that it is not null.
QString nameOf(QAccessibleInterface* control) { return control->text(QAccessible::Name); }
QString descriptionOf(QAccessibleInterface* control) { return control->text(QAccessible::Description); }

// One row of the start table. The control is a widget's object name and also serves as the test's
// name suffix, so it must be unique among the rows and hold only letters, digits and underscores.
struct Described {
    const char* control;
    const char* name;
    const char* description;
};

// Argument-dependent lookup needs this printer in the same namespace as Described. Without it
// GoogleTest would print the struct's raw bytes.
void PrintTo(const Described& row, std::ostream* os) { *os << row.control; }

// Compared word for word with the pay table's description. The literals join into one string, so
// each but the last ends in a space to keep the sentences apart.
const char* const kPayTableWords =
    "Credits won by a run of equal faces from the leftmost reel; the wild face stands in for any other. "
    "The wild face: five 10000. "
    "The jester face, the zombie face or the screaming face: five 250, four 100, three 20, two 10. "
    "The masked face or the green face: five 2500, four 500, three 50.";

// Each control as a screen reader reads it when the window is first shown, shown or hidden.
const Described kAtStart[] = {
    {"Frame1", "Money panel", ""},
    {"Label1", "Credits", "CREDITS: 0"},
    {"Label3", "Win", ""},
    {"Label4", "High score", "HISCORE: 0"},
    {"Check1", "$1", "puts in $1 each time"},
    {"Check2", "$2", "puts in $2 each time"},
    {"Check5", "$5", "puts in $5 each time"},
    {"Check10", "$10", "puts in $10 each time"},
    {"Check20", "$20", "puts in $20 each time"},
    {"Check50", "$50", "puts in $50 each time"},
    {"Check100", "$100", "puts in $100 each time"},
    {"Frame2", "Price panel", ""},
    {"Label2", "Price", "10 CENTS TO PLAY !"},
    {"vexhollow", "Title banner", "Vexhollow in red letters over the words Slot Machine"},
    {"Paytable", "Pay table", kPayTableWords},
    {"Command1", "PRESS TO PLAY", ""},
    {"girl1", "Reel 1", "Reel 1: the wild face"},
    {"girl21", "Reel 2", "Reel 2: the wild face"},
    {"girl31", "Reel 3", "Reel 3: the wild face"},
    {"girl32", "Reel 3", "Reel 3: the zombie face"},
    {"girl33", "Reel 3", "Reel 3: the masked face"},
    {"girl34", "Reel 3", "Reel 3: the green face"},
    {"girl35", "Reel 3", "Reel 3: the screaming face"},
    {"girl36", "Reel 3", "Reel 3: the jester face"},
    {"girl41", "Reel 4", "Reel 4: the wild face"},
    {"girl51", "Reel 5", "Reel 5: the wild face"},
    {"girl56", "Reel 5", "Reel 5: the jester face"},
};

// Each row gets a window of its own that nothing has yet acted on, so no row depends on another.
class ControlWordsTest : public WindowFixture, public ::testing::WithParamInterface<Described> {
protected:
    void SetUp() override { openWindow(); }
};

TEST_P(ControlWordsTest, ScreenReaderReadsItsNameAndWhatItShows)
{
    QAccessibleInterface* control = accessible(find(GetParam().control));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(nameOf(control), GetParam().name);
    EXPECT_EQ(descriptionOf(control), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(AtStart, ControlWordsTest, ::testing::ValuesIn(kAtStart),
                         [](const ::testing::TestParamInfo<Described>& row) { return row.param.control; });

class AccessibilityTest : public WindowFixture {
protected:
    // The reels a screen reader finds in view on the window: name to description.
    std::map<QString, QString> reelsInView() const
    {
        // Keyed by name because the slots of one reel share it: Reel 3 has a control for each of
        // its six faces, and only the visible one says what the reel shows.
        std::map<QString, QString> reels;
        QAccessibleInterface* area = accessible(client());
        for (int i = 0; i < area->childCount(); ++i) {
            QAccessibleInterface* child = area->child(i);
            if (!child->state().invisible && nameOf(child).startsWith("Reel ")) {
                // Assigning to the map would silently replace an earlier slot, so a second visible
                // one is reported here before it overwrites the first.
                EXPECT_FALSE(reels.contains(nameOf(child))) << "two slots of one reel in view";
                reels[nameOf(child)] = descriptionOf(child);
            }
        }
        return reels;
    }
};

TEST_F(AccessibilityTest, EveryControlAndMenuItemHasAName)
{
    openWindow();
    const QList<QWidget*> controls = client()->findChildren<QWidget*>();
    // With no controls found the loop below would check nothing and still pass.
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget* control : controls) {
        // Trimming makes a name of spaces alone count as missing.
        EXPECT_FALSE(nameOf(accessible(control)).trimmed().isEmpty()) << control->objectName().toStdString();
    }
    QAccessibleInterface* bar = accessible(window->menuBar());
    ASSERT_EQ(bar->childCount(), 1);
    EXPECT_EQ(nameOf(bar->child(0)).trimmed(), "Menu");
    // Each item's name and the key a reader announces with it; the sound's item says whether it
    // is on.
    QAccessibleInterface* list = accessible(find<QMenu>("MnuExit"));
    // The loop and the sound check below dereference children by index, so a wrong count has to
    // end the test here.
    ASSERT_EQ(list->childCount(), 4);
    const std::pair<QString, QString> items[] = {
        {"Paytable", ""}, {QString::fromUtf8("Session meters\u2026"), "R"}, {"Sound", "M"}, {"Exit", ""}};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(nameOf(list->child(index)), items[index].first);
        EXPECT_EQ(list->child(index)->text(QAccessible::Accelerator), items[index].second);
    }
    // Index 2 is the Sound item, as the loop above has just checked by name.
    const QAccessible::State soundItem = list->child(2)->state();
    EXPECT_TRUE(soundItem.checkable);
    EXPECT_TRUE(soundItem.checked);
}

TEST_F(AccessibilityTest, ReelsInViewSayTheirFacesAndCountersTheirTextAfterEachPlay)
{
    // The string scripts the faces for reels 1 to 5. The reels still show the wild face until the
    // first play, whatever is scripted.
    openWindow({"3 3 3 5 4"});
    using Reels = std::map<QString, QString>;
    EXPECT_EQ(reelsInView(), (Reels{{"Reel 1", "Reel 1: the wild face"},
                                    {"Reel 2", "Reel 2: the wild face"},
                                    {"Reel 3", "Reel 3: the wild face"},
                                    {"Reel 4", "Reel 4: the wild face"},
                                    {"Reel 5", "Reel 5: the wild face"}}));
    deposit("Check1");
    pressToPlay();
    EXPECT_EQ(reelsInView(), (Reels{{"Reel 1", "Reel 1: the masked face"},
                                    {"Reel 2", "Reel 2: the masked face"},
                                    {"Reel 3", "Reel 3: the masked face"},
                                    {"Reel 4", "Reel 4: the screaming face"},
                                    {"Reel 5", "Reel 5: the green face"}}));
    // One dollar is 100 credits; the play costs 10 and three masked faces pay 50, so 100 - 10 + 50
    // = 140. The expected high score of 90 equals the balance after the price and before the win.
    EXPECT_EQ(descriptionOf(accessible(find("Label1"))), "CREDITS: 140");
    EXPECT_EQ(descriptionOf(accessible(find("Label3"))), "        WIN: 50");
    EXPECT_EQ(descriptionOf(accessible(find("Label4"))), "HISCORE: 90");
}

// Qt's accessibility acts on any enabled control, shown or not. It offers a check box's
// toggle, which changes the mark without a click; its press holds the box down and clicks it a
// moment later.
void actByScreenReader(QAbstractButton* box, const QString& action)
{
    accessible(box)->actionInterface()->doAction(action);
    // The press finishes only when the event loop runs, so the helper waits for the box to come up
    // before the caller reads the credits. The toggle needs no wait. A failed assertion here
    // leaves only this helper, and the calling test goes on.
    if (action == QAccessibleActionInterface::pressAction()) {
        ASSERT_TRUE(box->isDown());
        ASSERT_TRUE(QTest::qWaitFor([box] { return !box->isDown(); })) << "the press never clicked";
    }
}

// The parameter is the name of the accessibility action to perform, so each test below runs once
// for the press and once for the toggle.
class MoneyBoxActionTest : public AccessibilityTest, public ::testing::WithParamInterface<QString> {};

TEST_P(MoneyBoxActionTest, DepositsOnceWhileDepositsAreOpen)
{
    openWindow();
    // One deposit of $100 gives 10000 credits; a second one from the same action would show as
    // 20000.
    actByScreenReader(find<QAbstractButton>("Check100"), GetParam());
    EXPECT_EQ(text("Label1"), "CREDITS: 10000");
    EXPECT_TRUE(find<QAbstractButton>("Check100")->isChecked());
    pressToPlay();
    EXPECT_EQ(text("Label1"), "CREDITS: 9990");
}

TEST_P(MoneyBoxActionTest, DepositsNothingOnceAPressHasHiddenTheBox)
{
    openWindow();
    deposit("Check1");
    pressToPlay();
    // The action must reach a box that is really hidden, or the unchanged credits below would
    // prove nothing.
    ASSERT_TRUE(find("Check100")->isHidden());
    actByScreenReader(find<QAbstractButton>("Check100"), GetParam());
    EXPECT_EQ(text("Label1"), "CREDITS: 90");
    // The machine's own balance is checked besides the label, which could be out of date. It stays
    // at 100 - 10 = 90, where an accepted deposit would make it 10090. The float comparison is
    // exact because whole numbers this small have exact float values.
    EXPECT_EQ(game->machine.state().credits, 90.0F);
}

// The action's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(ScreenReader, MoneyBoxActionTest,
                         ::testing::Values(QAccessibleActionInterface::pressAction(),
                                           QAccessibleActionInterface::toggleAction()),
                         [](const auto& row) { return row.param.toStdString(); });

}  // namespace
