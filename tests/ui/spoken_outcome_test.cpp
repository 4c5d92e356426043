// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// What a screen reader hears without moving the focus: the balance after a deposit and the
// outcome of a settled play, each as one notification.
#include <QAccessible>
#include <QApplication>
#include <QImage>

#include <string>
#include <vector>

#include "ui/spoken_notice.h"
#include "window_fixture.h"

namespace {

QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Keeps the words of every notification that appears, as a screen reader hears them. The
// offscreen platform has no accessibility bridge, so Qt raises no accessibility event there;
// it raises a widget's ObjectShow in the same step that sends the widget its Show event, so
// the recorder watches those.
class NotificationRecorder final : public QObject {
public:
    NotificationRecorder() { QApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface* shown = accessible(watched);
            if (shown != nullptr && shown->role() == QAccessible::Notification) {
                heard.push_back(shown->text(QAccessible::Name).toStdString());
            }
        }
        return false;
    }

    std::vector<std::string> heard;
};

struct Heard {
    const char* name;
    std::vector<std::string> rows;     // the faces the plays draw, in turn
    std::vector<const char*> clicks;   // controls clicked in turn
    std::vector<std::string> spoken;   // every notification, in order
};

void PrintTo(const Heard& row, std::ostream* os) { *os << row.name; }

const Heard kHeard[] = {
    {"DepositsSayTheBalanceEachTime", {kLosingRow}, {"Check1", "Check5"}, {"100 credits", "600 credits"}},
    {"PressBeforeAnyDepositSaysNothing", {kLosingRow}, {"Command1"}, {}},
    {"LosingPlaySaysFacesAndBalance",
     {"3 0 5 2 4"},
     {"Check1", "Command1"},
     {"100 credits",
      "the masked face, the jester face, the screaming face, the zombie face, the green face. 90 credits."}},
    {"WinningPlaySaysItsWinBeforeTheBalance",
     {"3 0 5 2 4", "1 0 0 2 3"},
     {"Check1", "Command1", "Command1"},
     {"100 credits",
      "the masked face, the jester face, the screaming face, the zombie face, the green face. 90 credits.",
      "the wild face, the jester face, the jester face, the zombie face, the masked face. Won 20. 100 credits."}},
    {"FiveWildsSayTheWholeWin",
     {"1 1 1 1 1"},
     {"Check2", "Command1"},
     {"200 credits",
      "the wild face, the wild face, the wild face, the wild face, the wild face. Won 10000. 10190 credits."}},
};

class SpokenOutcomeTest : public WindowFixture, public ::testing::WithParamInterface<Heard> {};

TEST_P(SpokenOutcomeTest, EachDepositAndEachSettledPlayIsOneNotification)
{
    const NotificationRecorder recorder;
    openWindow(GetParam().rows);
    for (const char* control : GetParam().clicks) {
        click(control);
    }
    QApplication::processEvents();
    EXPECT_EQ(recorder.heard, GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(ScreenReader, SpokenOutcomeTest, ::testing::ValuesIn(kHeard),
                         [](const ::testing::TestParamInfo<Heard>& row) { return row.param.name; });

class SpokenNoticeTest : public WindowFixture {};

TEST_F(SpokenNoticeTest, NoticeChangesNothingOnScreen)
{
    openWindow();
    const QImage before = window->grab().toImage();
    deposit("Check1");
    auto* notice = window->findChild<vex::SpokenNotice*>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isVisible());
    const QImage spoken = window->grab().toImage();
    notice->hide();
    EXPECT_EQ(window->grab().toImage(), spoken);
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(spoken, before) << "the credit counter was not repainted";
}

}  // namespace
