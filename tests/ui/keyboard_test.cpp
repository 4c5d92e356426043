// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>
#include <QTest>

#include "file_open_recorder.h"
#include "rules/faces.h"
#include "window_fixture.h"

namespace {

constexpr int kSnapsPerPlay = vex::kReelCount * vex::kFaceCount;

// Keys go to the active window, as they do on a desktop.
class KeyboardTest : public WindowFixture {
protected:
    void SetUp() override
    {
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        queueKey(*window, key, modifiers);
        QApplication::processEvents();
    }

    // What a screen reader says of the control with the keyboard focus.
    QString focusedName() const
    {
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(window.get())->focusChild();
        return focused != nullptr ? focused->text(QAccessible::Name) : QString();
    }

    int snaps() const { return cues.count("snap.wav"); }
    bool settled() const { return !text("Label3").isEmpty(); }
};

TEST_F(KeyboardTest, TabReachesEveryMoneyBoxAndThePlayButtonAndSpacePressesThem)
{
    type(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "PRESS TO PLAY");
    const struct {
        const char* box;
        const char* credits;
    } deposits[] = {{"$1", "CREDITS: 100"},   {"$2", "CREDITS: 300"},   {"$5", "CREDITS: 800"},
                    {"$10", "CREDITS: 1800"}, {"$20", "CREDITS: 3800"}, {"$50", "CREDITS: 8800"},
                    {"$100", "CREDITS: 18800"}};
    for (const auto& deposit : deposits) {
        SCOPED_TRACE(deposit.box);
        type(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), deposit.box);
        type(Qt::Key_Space);
        EXPECT_EQ(text("Label1"), deposit.credits);
    }
    EXPECT_TRUE(find<QCheckBox>("Check100")->isChecked());
    for (int box = 0; box < 7; ++box) {
        type(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_EQ(focusedName(), "PRESS TO PLAY");
    type(Qt::Key_Space);
    EXPECT_EQ(snaps(), kSnapsPerPlay);
    EXPECT_EQ(text("Label1"), "CREDITS: 18790");
}

TEST_F(KeyboardTest, SpaceDuringAPlayIsHeldAndPlaysOnceAfterTheSettlement)
{
    deposit("Check100");
    find("Command1")->setFocus();
    cues.duringCue = [&](const std::string&) {
        if (snaps() == 3) {
            queueKey(*window, Qt::Key_Space);
        }
        EXPECT_EQ(snaps() > kSnapsPerPlay, settled()) << "a second play began before the first was settled";
    };
    type(Qt::Key_Space);
    EXPECT_EQ(snaps(), 2 * kSnapsPerPlay);
    EXPECT_EQ(text("Label1"), "CREDITS: 9980");
    QApplication::processEvents();
    EXPECT_EQ(snaps(), 2 * kSnapsPerPlay) << "played once";
}

TEST_F(KeyboardTest, MenuChosenWithKeysDuringAPlayOpensOnlyAfterTheSettlement)
{
    deposit("Check1");
    vex::test::FileOpenRecorder opened(folder.path("."));
    cues.duringCue = [&](const std::string&) {
        if (snaps() == 3) {
            // The blank is the title's access key; the list opens on its first item, "Paytable".
            queueKey(*window, Qt::Key_Space, Qt::AltModifier);
            queueKey(*window, Qt::Key_Return);
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu opened during the play";
        EXPECT_TRUE(find("Paytable")->isHidden());
    };
    pressToPlay();
    EXPECT_TRUE(settled());
    EXPECT_TRUE(find("Paytable")->isHidden());
    opened.take();
    QApplication::processEvents();
    EXPECT_FALSE(find("Paytable")->isHidden());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(opened.take().filter(QRegularExpression("^PAY")), QStringList{"PAY2.bmp"}) << "chosen once";
}

}  // namespace
