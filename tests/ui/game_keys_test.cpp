// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The keys beside the controls: R opens this run's meters and last plays, M switches the sound.
// Each is input like any other, so one pressed during a play waits for its settlement.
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

// The number each recalled play starts with: "Play 12" of "Play 12. the screaming face, ...".
std::vector<std::string> playNumbers(const QListWidget& list)
{
    std::vector<std::string> numbers;
    for (int row = 0; row < list.count(); ++row) {
        numbers.push_back(list.item(row)->text().section(". ", 0, 0).toStdString());
    }
    return numbers;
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
    EXPECT_EQ(playNumbers(*sessionView()->findChild<QListWidget*>("lastPlays")), std::vector<std::string>{"Play 1"});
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
