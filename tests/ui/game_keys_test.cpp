// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The keys beside the controls: R opens this run's meters and last plays, M switches the sound.
// Each is input like any other, so one pressed during a play waits for its settlement: the rows
// of input_during_play_test.cpp show that.
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "ui/session_view.h"
#include "ui/spoken_notice.h"
#include "window_fixture.h"

namespace {

class GameKeys : public WindowFixture {
protected:
    void press(Qt::Key key)
    {
        queueKey(*window, key);
        QApplication::processEvents();
    }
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
    const auto* lastPlays = view->findChild<QListWidget*>("lastPlays");
    ASSERT_NE(lastPlays, nullptr);
    EXPECT_EQ(playNumbers(*lastPlays), (std::vector<std::string>{"Play 12", "Play 11", "Play 10", "Play 9", "Play 8",
                                                                 "Play 7", "Play 6", "Play 5", "Play 4", "Play 3"}));
    // Play 12 drew the third row, play 11 the second.
    EXPECT_TRUE(lastPlays->item(0)->text().startsWith("Play 12. the screaming face"));
    EXPECT_TRUE(lastPlays->item(1)->text().startsWith("Play 11. the zombie face"));
    EXPECT_TRUE(lastPlays->item(0)->text().endsWith(" 80 credits.")) << "200 less 12 plays at 10";

    queueKey(*view, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(view->isVisible());
}

// The meters kept across runs: the second run's view sums both under "All runs".
TEST_F(GameKeys, RInASecondRunShowsBothRunsUnderAllRuns)
{
    openWindow();
    deposit("Check1");
    pressToPlay();
    pressToPlay();
    window->close();

    openWindow();
    deposit("Check2");
    pressToPlay();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    press(Qt::Key_R);
    ASSERT_NE(sessionView(), nullptr);
    const auto* meters = sessionView()->findChild<QTableWidget*>("sessionMeters");
    ASSERT_NE(meters, nullptr);
    // Rows: money put in, plays, credits played, credits won; columns: meter, this run, all runs.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"$2 (200 credits)", "$3 (300 credits)"}, {"1", "3"}, {"10", "30"}, {"0", "0"}};
    for (int row = 0; row < static_cast<int>(expected.size()); ++row) {
        SCOPED_TRACE(meters->item(row, 0)->text().toStdString());
        EXPECT_EQ(meters->item(row, 1)->text().toStdString(), expected[static_cast<std::size_t>(row)].first);
        EXPECT_EQ(meters->item(row, 2)->text().toStdString(), expected[static_cast<std::size_t>(row)].second);
    }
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

}  // namespace
