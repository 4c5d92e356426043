// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The menu's items beside the layout's two: "Session meters…" and "Sound" do what their keys
// do, and the sound's check mark says where the sound stands, during a play too.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

#include "ui/session_view.h"
#include "ui/spoken_notice.h"
#include "window_fixture.h"

namespace {

class MenuTest : public WindowFixture {
protected:
    QAction* item(std::string_view name) const { return find<QAction>(name); }
};

TEST_F(MenuTest, SessionMetersOpensTheViewOfThePlaysSoFar)
{
    openWindow();
    deposit("Check1");
    pressToPlay();
    item("MnuSession")->trigger();

    ASSERT_NE(sessionView(), nullptr);
    EXPECT_TRUE(sessionView()->isVisible());
    const auto* lastPlays = sessionView()->findChild<QListWidget*>("lastPlays");
    ASSERT_NE(lastPlays, nullptr);
    EXPECT_EQ(lastPlays->count(), 1);
}

// The check mark starts where the remembered switch stands and follows every switch, whether by
// the item or by its key.
TEST_F(MenuTest, SoundIsCheckedWhileTheSoundIsOn)
{
    sound.on = false;
    openWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QAction* soundItem = item("MnuSound");
    const auto* notice = window->findChild<vex::SpokenNotice*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(soundItem->isChecked());

    soundItem->trigger();
    EXPECT_TRUE(sound.on);
    EXPECT_TRUE(soundItem->isChecked());
    EXPECT_EQ(notice->accessibleName(), "Sound on");

    queueKey(*window, Qt::Key_M);
    QApplication::processEvents();
    EXPECT_FALSE(sound.on);
    EXPECT_FALSE(soundItem->isChecked());
    EXPECT_EQ(notice->accessibleName(), "Sound off");
}

// A screen reader can choose the item while a play serves the window; the switch waits for the
// settlement, and until then the mark does not claim it was made.
TEST_F(MenuTest, SoundChosenDuringAPlayIsMarkedWhenItIsMadeAfterThePlay)
{
    openWindow();
    deposit("Check1");
    QAction* soundItem = item("MnuSound");
    std::vector<bool> checkedDuringCues;
    cues.duringCue = [&](const std::string&) {
        if (cues.played.size() == 3) {
            soundItem->trigger();
        }
        checkedDuringCues.push_back(soundItem->isChecked());
    };
    pressToPlay();
    QApplication::processEvents();

    EXPECT_EQ(checkedDuringCues, std::vector<bool>(30, true));
    EXPECT_FALSE(sound.on);
    EXPECT_FALSE(soundItem->isChecked());
}

}  // namespace
