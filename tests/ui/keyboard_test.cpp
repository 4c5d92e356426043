// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "window_fixture.h"

namespace {

// Drives the window with key events alone and checks the outcome through the accessible name of
// the focused control, the label text and the recorded sounds. The fixture opens and activates the
// window before the test body, because keyboard focus needs an active window. The test then tabs
// forward through the money boxes, tabs back and plays once.
constexpr int kSnapsPerPlay = 30;

// Keys go to the active window, as they do on a desktop.
class KeyboardTest : public WindowFixture {
protected:
    void SetUp() override
    {
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // The key is only queued here, so events must be processed before returning, or the checks
        // that follow would see the old state.
        queueKey(*window, key, modifiers);
        QApplication::processEvents();
    }

    // What a screen reader says of the control with the keyboard focus.
    QString focusedName() const
    {
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(window)->focusChild();
        return focused != nullptr ? focused->text(QAccessible::Name) : QString();
    }

    int snaps() const { return cues.count("snap.wav"); }
};

TEST_F(KeyboardTest, TabReachesEveryMoneyBoxAndThePlayButtonAndSpacePressesThem)
{
    type(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "PRESS TO PLAY");
    const struct {
        const char* box;
        const char* credits;
    } deposits[] = {{"$1", "CREDITS: 100"},    {"$2", "CREDITS: 300"},   {"$5", "CREDITS: 800"},
                    {"$10", "CREDITS: 1800"},  {"$20", "CREDITS: 3800"}, {"$50", "CREDITS: 8800"},
                    {"$100", "CREDITS: 18800"}};
    for (const auto& deposit : deposits) {
        SCOPED_TRACE(deposit.box);
        type(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), deposit.box);
        // Deposits add up at 100 credits a dollar: $1 and $2 give 300, and $5 then gives 800.
        type(Qt::Key_Space);
        EXPECT_EQ(text("Label1"), deposit.credits);
    }
    EXPECT_TRUE(find<QCheckBox>("Check100")->isChecked());
    // Seven steps back from $100 pass the six other boxes and end on the play button.
    for (int box = 0; box < 7; ++box) {
        type(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_EQ(focusedName(), "PRESS TO PLAY");
    type(Qt::Key_Space);
    EXPECT_EQ(snaps(), kSnapsPerPlay);
    // 18800 less the 10 credits of one play.
    EXPECT_EQ(text("Label1"), "CREDITS: 18790");
}

}  // namespace
