// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The keys beside the controls: R opens this run's meters and last plays, M switches the sound.
// Each is input like any other, so one pressed during a play waits for its settlement.
#include <QAccessible>
#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <vector>

#include "ui/session_view.h"
#include "ui/spoken_notice.h"
#include "window_fixture.h"

namespace {

// The first column of every row of a table: the play numbers of the last plays.
std::vector<std::string> firstColumn(const QTableWidget& table)
{
    std::vector<std::string> cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        cells.push_back(table.item(row, 0)->text().toStdString());
    }
    return cells;
}

class GameKeys : public WindowFixture {
protected:
    void press(Qt::Key key)
    {
        queueKey(*window, key);
        QApplication::processEvents();
    }

    vex::SessionView* sessionView() const { return window->findChild<vex::SessionView*>("sessionView"); }
};

TEST_F(GameKeys, RAfterTwelvePlaysShowsTheLastTenNewestFirst)
{
    // Twelve losing rows told apart by their first face: jester, zombie, screaming in turn.
    openWindow({"0 2 0 2 0", "2 0 2 0 2", "5 0 5 0 5"});
    deposit("Check2");
    for (int play = 0; play < 12; ++play) {
        pressToPlay();
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    press(Qt::Key_R);

    vex::SessionView* view = sessionView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    const auto* lastPlays = view->findChild<QTableWidget*>("lastPlays");
    ASSERT_NE(lastPlays, nullptr);
    EXPECT_EQ(firstColumn(*lastPlays), (std::vector<std::string>{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));
    // Play 12 drew the third row, play 11 the second.
    EXPECT_TRUE(lastPlays->item(0, 1)->text().startsWith("the screaming face"));
    EXPECT_TRUE(lastPlays->item(1, 1)->text().startsWith("the zombie face"));
    EXPECT_EQ(lastPlays->item(0, 3)->text(), "80") << "200 less 12 plays at 10";

    queueKey(*view, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(view->isVisible());
}

TEST_F(GameKeys, RPressedDuringAPlayOpensTheViewWithThatPlayAfterItSettles)
{
    openWindow();
    deposit("Check1");
    bool openDuringPlay = false;
    cues.duringCue = [&](const std::string&) {
        if (cues.played.size() == 3) {
            queueKey(*window, Qt::Key_R);
        }
        openDuringPlay = openDuringPlay || (sessionView() != nullptr && sessionView()->isVisible());
    };
    pressToPlay();
    QApplication::processEvents();

    EXPECT_FALSE(openDuringPlay);
    ASSERT_NE(sessionView(), nullptr);
    EXPECT_TRUE(sessionView()->isVisible());
    EXPECT_EQ(firstColumn(*sessionView()->findChild<QTableWidget*>("lastPlays")), std::vector<std::string>{"1"});
}

TEST_F(GameKeys, MSwitchesTheSoundOffAndOnAgain)
{
    openWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto* notice = window->findChild<vex::SpokenNotice*>();
    ASSERT_NE(notice, nullptr);
    press(Qt::Key_M);
    EXPECT_FALSE(sound.on);
    EXPECT_EQ(notice->accessibleName(), "Sound off");
    press(Qt::Key_M);
    EXPECT_TRUE(sound.on);
    EXPECT_EQ(notice->accessibleName(), "Sound on");
}

TEST_F(GameKeys, MPressedDuringAPlayTakesEffectAfterIt)
{
    openWindow();
    deposit("Check1");
    std::vector<bool> onDuringCues;
    cues.duringCue = [&](const std::string&) {
        if (cues.played.size() == 3) {
            queueKey(*window, Qt::Key_M);
        }
        onDuringCues.push_back(sound.on);
    };
    pressToPlay();
    QApplication::processEvents();

    EXPECT_EQ(onDuringCues, std::vector<bool>(30, true)) << "every cue of the play under way sounds";
    EXPECT_FALSE(sound.on);
}

}  // namespace
