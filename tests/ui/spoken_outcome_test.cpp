// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// What a screen reader hears without moving the focus: the balance after a deposit and the
// outcome of a settled play, each as one notification; and how it dismisses the pay table.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "file_open_recorder.h"
#include "ui/spoken_notice.h"
#include "window_fixture.h"

namespace {

using vex::test::kLosingRow;

constexpr int kSnapsPerPlay = 30;  // six frames on each of five reels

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
    std::vector<std::string> rows;    // the faces the plays draw, in turn
    std::vector<const char*> clicks;  // controls clicked in turn
    std::vector<std::string> spoken;  // every notification, in order
};

void PrintTo(const Heard& row, std::ostream* os) { *os << row.name; }

// Said after the first outcome of a run only.
const std::string kFirstPlayHint = " Press R for this session's meters and last plays.";

const Heard kHeard[] = {
    {"DepositsSayTheBalanceEachTime", {kLosingRow}, {"Check1", "Check5"}, {"100 credits", "600 credits"}},
    {"PressBeforeAnyDepositSaysNothing", {kLosingRow}, {"Command1"}, {}},
    {"LosingPlaySaysFacesAndBalance",
     {"3 0 5 2 4"},
     {"Check1", "Command1"},
     {"100 credits",
      "the masked face, the jester face, the screaming face, the zombie face, the green face. 90 credits." +
          kFirstPlayHint}},
    {"WinningPlaySaysItsWinBeforeTheBalance",
     {"3 0 5 2 4", "1 0 0 2 3"},
     {"Check1", "Command1", "Command1"},
     {"100 credits",
      "the masked face, the jester face, the screaming face, the zombie face, the green face. 90 credits." +
          kFirstPlayHint,
      "the wild face, the jester face, the jester face, the zombie face, the masked face. Won 20. 100 credits."}},
    {"FiveWildsSayTheWholeWin",
     {"1 1 1 1 1"},
     {"Check2", "Command1"},
     {"200 credits",
      "the wild face, the wild face, the wild face, the wild face, the wild face. Won 10000. 10190 credits." +
          kFirstPlayHint}},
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

class SpokenNoticeTest : public WindowFixture {
protected:
    // The window as it shows once every layout and repaint waiting in the event queue has run:
    // grab() alone paints each widget where it stands and lays nothing out.
    QImage settledImage() const
    {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        return window->grab().toImage();
    }

    // The image with the rectangles of some controls blanked, to compare all the rest.
    QImage without(QImage image, std::initializer_list<std::string_view> controls) const
    {
        const qreal scale = image.devicePixelRatio();
        image.setDevicePixelRatio(1);
        QPainter painter(&image);
        for (const std::string_view control : controls) {
            const QWidget* shown = find(control);
            painter.fillRect(QRect(shown->mapTo(window, QPoint(0, 0)) * scale, shown->size() * scale), Qt::magenta);
        }
        painter.end();
        return image;
    }
};

// A deposit repaints its button and the credit counter and says the balance; the notice that
// says it adds, moves and lays out nothing that shows, neither when it appears nor when it goes.
TEST_F(SpokenNoticeTest, NoticeChangesNothingOnScreen)
{
    openWindow();
    const QImage before = settledImage();
    deposit("Check1");
    auto* notice = window->findChild<vex::SpokenNotice*>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isVisible());
    const QImage spoken = settledImage();
    EXPECT_NE(spoken, before) << "the credit counter was not repainted";
    // The money button toggles its check mark; the counter shows the balance.
    EXPECT_EQ(without(spoken, {"Check1", "Label1"}), without(before, {"Check1", "Label1"}));
    notice->hide();
    EXPECT_EQ(settledImage(), spoken);
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
}

// A play never returns to the event loop, so whatever a notice makes the window lay out or
// leave for later would pile up over a session.
TEST_F(SpokenNoticeTest, NoticesLeaveNothingBehindInTheWindow)
{
    openWindow();
    deposit("Check1");
    const qsizetype objectsAfterOneNotice = window->findChildren<QObject*>().size();
    for (int deposit = 0; deposit < 20; ++deposit) {
        this->deposit("Check2");
    }
    EXPECT_EQ(window->findChildren<QObject*>().size(), objectsAfterOneNotice);
}

// Keys go to the active window, as they do on a desktop.
class PayTableWithoutMouseTest : public WindowFixture {
protected:
    void SetUp() override
    {
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

class PayTableDismissalTest : public PayTableWithoutMouseTest, public ::testing::WithParamInterface<const char*> {
protected:
    void dismiss(std::string_view how) const
    {
        if (how == "EscapeKey") {
            queueKey(*window, Qt::Key_Escape);
        } else {
            accessible(find("Paytable"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QApplication::processEvents();
    }

    QStringList payTableReads(vex::test::FileOpenRecorder& opened) const
    {
        return opened.take().filter(QRegularExpression("^PAY"));
    }
};

TEST_P(PayTableDismissalTest, HidesTheShownPayTableAsAClickDoes)
{
    vex::test::FileOpenRecorder opened(folder.path("."));
    find<QAction>("MnuPaytable")->trigger();
    ASSERT_FALSE(find("Paytable")->isHidden());
    payTableReads(opened);
    dismiss(GetParam());
    EXPECT_TRUE(find("Paytable")->isHidden());
    EXPECT_EQ(payTableReads(opened), QStringList{"PAY.bmp"});
    dismiss(GetParam());
    EXPECT_TRUE(find("Paytable")->isHidden());
    EXPECT_EQ(payTableReads(opened), QStringList{}) << "a hidden pay table is left alone";
}

INSTANTIATE_TEST_SUITE_P(Ways, PayTableDismissalTest, ::testing::Values("EscapeKey", "ScreenReaderPress"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

// The pay table chosen by a screen reader during a play shows after the settlement; an
// Escape typed after that choice is handled after it, like any input during a play.
TEST_F(PayTableWithoutMouseTest, EscapeDuringAPlayComesAfterTheChoiceBeforeIt)
{
    deposit("Check1");
    QAccessibleInterface* list = accessible(find<QMenu>("MnuExit"));
    cues.duringCue = [&](const std::string&) {
        if (cues.count("snap.wav") == 3) {
            list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            queueKey(*window, Qt::Key_Escape);
        }
    };
    pressToPlay();
    QApplication::processEvents();
    ASSERT_EQ(cues.count("snap.wav"), kSnapsPerPlay);
    EXPECT_TRUE(find("Paytable")->isHidden());
}

TEST_F(PayTableWithoutMouseTest, OnlyThePayTableOffersAPress)
{
    const QString press = QAccessibleActionInterface::pressAction();
    EXPECT_TRUE(accessible(find("Paytable"))->actionInterface()->actionNames().contains(press));
    EXPECT_FALSE(accessible(find("vexhollow"))->actionInterface()->actionNames().contains(press));
}

}  // namespace
