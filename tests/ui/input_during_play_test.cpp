// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Input that comes while a play holds the interface thread, alone and in pairs, in every way it
// can reach the window: queued by the window system until the play has returned (keys, clicks
// and the window manager's close), or reaching the window during the play (a close from code, a
// screen reader's action), where the window holds it until the settlement. Each row is what then
// runs, in order.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "file_open_recorder.h"
#include "window_fixture.h"

namespace {

enum class Input {
    Click,                  // on PRESS TO PLAY, queued by the window system
    Space,                  // the space bar on the focused PRESS TO PLAY, queued likewise
    KeysChoosePaytable,     // the menu's access key, then Return on "Paytable", queued likewise
    WindowSystemClose,      // the close button, queued likewise: Qt counts a close as input
    CloseFromCode,          // QWidget::close()
    ReaderPress,            // a screen reader presses PRESS TO PLAY
    ReaderChoosesPaytable,  // a screen reader chooses "Paytable" in the menu
    ReaderChoosesExit,      // a screen reader chooses "Exit" in the menu
    KeyR,                   // R, which opens the run's view, queued by the window system
    KeyM,                   // M, which switches the sound off, queued likewise
};

const char* nameOf(Input input)
{
    switch (input) {
    case Input::Click: return "Click";
    case Input::Space: return "Space";
    case Input::KeysChoosePaytable: return "KeysChoosePaytable";
    case Input::WindowSystemClose: return "WindowSystemClose";
    case Input::CloseFromCode: return "CloseFromCode";
    case Input::ReaderPress: return "ReaderPress";
    case Input::ReaderChoosesPaytable: return "ReaderChoosesPaytable";
    case Input::ReaderChoosesExit: return "ReaderChoosesExit";
    case Input::KeyR: return "KeyR";
    case Input::KeyM: return "KeyM";
    }
    return "?";
}

struct Row {
    std::vector<Input> inputs;  // in the order they come, one a snap from the first play's third
    const char* ran;            // what ran from the first press on
};

std::string nameOf(const Row& row)
{
    std::string name;
    for (const Input input : row.inputs) {
        name += (name.empty() ? "" : "Then") + std::string(nameOf(input));
    }
    return name;
}

void PrintTo(const Row& row, std::ostream* os) { *os << nameOf(row); }

using enum Input;

// What the window holds runs first, in the order it came, then what the window system queued;
// the first close ends the game, and nothing after it runs.
const Row kRows[] = {
    {{Click}, "play, settle, play, settle"},
    {{Space}, "play, settle, play, settle"},
    {{KeysChoosePaytable}, "play, settle, pay table"},
    {{WindowSystemClose}, "play, settle, close"},
    {{CloseFromCode}, "play, settle, close"},
    {{ReaderPress}, "play, settle, play, settle"},
    {{ReaderChoosesPaytable}, "play, settle, pay table"},
    {{ReaderChoosesExit}, "play, settle, close"},
    {{KeyR}, "play, settle, run's view"},
    {{KeyM}, "play, settle, sound off"},

    {{Click, Space}, "play, settle, play, settle, play, settle"},
    {{Click, KeysChoosePaytable}, "play, settle, play, settle, pay table"},
    {{Click, WindowSystemClose}, "play, settle, play, settle, close"},
    {{Click, CloseFromCode}, "play, settle, close"},
    {{Click, ReaderPress}, "play, settle, play, settle, play, settle"},
    {{Click, ReaderChoosesPaytable}, "play, settle, pay table, play, settle"},
    {{Click, ReaderChoosesExit}, "play, settle, close"},

    {{Space, Click}, "play, settle, play, settle, play, settle"},
    {{Space, KeysChoosePaytable}, "play, settle, play, settle, pay table"},
    {{Space, WindowSystemClose}, "play, settle, play, settle, close"},
    {{Space, CloseFromCode}, "play, settle, close"},
    {{Space, ReaderPress}, "play, settle, play, settle, play, settle"},
    {{Space, ReaderChoosesPaytable}, "play, settle, pay table, play, settle"},
    {{Space, ReaderChoosesExit}, "play, settle, close"},

    {{KeysChoosePaytable, Click}, "play, settle, pay table, play, settle"},
    {{KeysChoosePaytable, Space}, "play, settle, pay table, play, settle"},
    {{KeysChoosePaytable, WindowSystemClose}, "play, settle, pay table, close"},
    {{KeysChoosePaytable, CloseFromCode}, "play, settle, close"},
    {{KeysChoosePaytable, ReaderPress}, "play, settle, play, settle, pay table"},
    {{KeysChoosePaytable, ReaderChoosesPaytable}, "play, settle, pay table, pay table"},
    {{KeysChoosePaytable, ReaderChoosesExit}, "play, settle, close"},

    {{WindowSystemClose, Click}, "play, settle, close"},
    {{WindowSystemClose, Space}, "play, settle, close"},
    {{WindowSystemClose, KeysChoosePaytable}, "play, settle, close"},
    {{WindowSystemClose, CloseFromCode}, "play, settle, close"},
    {{WindowSystemClose, ReaderPress}, "play, settle, play, settle, close"},
    {{WindowSystemClose, ReaderChoosesPaytable}, "play, settle, pay table, close"},
    {{WindowSystemClose, ReaderChoosesExit}, "play, settle, close"},

    {{CloseFromCode, Click}, "play, settle, close"},
    {{CloseFromCode, Space}, "play, settle, close"},
    {{CloseFromCode, KeysChoosePaytable}, "play, settle, close"},
    {{CloseFromCode, WindowSystemClose}, "play, settle, close"},
    {{CloseFromCode, ReaderPress}, "play, settle, close"},
    {{CloseFromCode, ReaderChoosesPaytable}, "play, settle, close"},
    {{CloseFromCode, ReaderChoosesExit}, "play, settle, close"},

    {{ReaderPress, Click}, "play, settle, play, settle, play, settle"},
    {{ReaderPress, Space}, "play, settle, play, settle, play, settle"},
    {{ReaderPress, KeysChoosePaytable}, "play, settle, play, settle, pay table"},
    {{ReaderPress, WindowSystemClose}, "play, settle, play, settle, close"},
    {{ReaderPress, CloseFromCode}, "play, settle, play, settle, close"},
    {{ReaderPress, ReaderChoosesPaytable}, "play, settle, play, settle, pay table"},
    {{ReaderPress, ReaderChoosesExit}, "play, settle, play, settle, close"},

    {{ReaderChoosesPaytable, Click}, "play, settle, pay table, play, settle"},
    {{ReaderChoosesPaytable, Space}, "play, settle, pay table, play, settle"},
    {{ReaderChoosesPaytable, KeysChoosePaytable}, "play, settle, pay table, pay table"},
    {{ReaderChoosesPaytable, WindowSystemClose}, "play, settle, pay table, close"},
    {{ReaderChoosesPaytable, CloseFromCode}, "play, settle, pay table, close"},
    {{ReaderChoosesPaytable, ReaderPress}, "play, settle, pay table, play, settle"},
    {{ReaderChoosesPaytable, ReaderChoosesExit}, "play, settle, pay table, close"},

    {{ReaderChoosesExit, Click}, "play, settle, close"},
    {{ReaderChoosesExit, Space}, "play, settle, close"},
    {{ReaderChoosesExit, KeysChoosePaytable}, "play, settle, close"},
    {{ReaderChoosesExit, WindowSystemClose}, "play, settle, close"},
    {{ReaderChoosesExit, CloseFromCode}, "play, settle, close"},
    {{ReaderChoosesExit, ReaderPress}, "play, settle, close"},
    {{ReaderChoosesExit, ReaderChoosesPaytable}, "play, settle, close"},

    {{KeyM, Click}, "play, settle, sound off, play, settle"},
    {{Click, KeyM}, "play, settle, play, settle, sound off"},
};

// Every play of three jesters from $1 costs 10 and wins 20, so each settlement raises the high
// score, the balance after the charge, and shows.
const std::string kThreeJesters = "0 0 0 2 3";

struct AfterPlays {
    int plays;
    const char* credits;
    const char* highScore;
    QByteArray highScoreFile;
};

const AfterPlays kAfterPlays[] = {
    {1, "CREDITS: 110", "HISCORE: 90", " 90 \r\n"},
    {2, "CREDITS: 120", "HISCORE: 100", " 100 \r\n"},
    {3, "CREDITS: 130", "HISCORE: 110", " 110 \r\n"},
};

constexpr int kSnapsPerPlay = 30;
constexpr int kFirstInputAtSnap = 3;

class InputDuringAPlayTest : public WindowFixture, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        openWindow({kThreeJesters});
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        find("Command1")->setFocus();
        deposit("Check1");
        highScore_ = text("Label4");
        opened_.take();
    }

    int snaps() const { return cues.count("snap.wav"); }

    // Writes down what has run since the last entry: a settlement shows as a new high score, a
    // choice of the pay table as a read of its picture, the sound switched as the switch's
    // place, the run's view as that view shown.
    void catchUp()
    {
        if (text("Label4") != highScore_) {
            highScore_ = text("Label4");
            ran_.emplace_back("settle");
        }
        for (const QString& file : opened_.take()) {
            if (file == "PAY2.bmp") {
                ran_.emplace_back("pay table");
            }
        }
        if (sound.on != soundOn_) {
            soundOn_ = sound.on;
            ran_.emplace_back(sound.on ? "sound on" : "sound off");
        }
        if (!runsViewShown_ && sessionView() != nullptr && sessionView()->isVisible()) {
            runsViewShown_ = true;
            ran_.emplace_back("run's view");
        }
    }

    void note(const char* entry)
    {
        catchUp();
        ran_.emplace_back(entry);
    }

    std::string ran() const
    {
        std::string joined;
        for (const std::string& entry : ran_) {
            joined += (joined.empty() ? "" : ", ") + entry;
        }
        return joined;
    }

    // Serves the window as a cue does, as if the cue lasted until `arrived` holds (five seconds
    // at most): what reaches the window during a play has then reached it.
    static bool serveWindowUntil(const std::function<bool()>& arrived)
    {
        QObject deadline;
        bool late = false;
        QTimer::singleShot(std::chrono::seconds(5), &deadline, [&late] { late = true; });
        while (!arrived() && !late) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        }
        return arrived();
    }

    void send(Input input)
    {
        SCOPED_TRACE(nameOf(input));
        switch (input) {
        case Input::Click: queueClick(*find("Command1")); break;
        case Input::Space: queueKey(*window, Qt::Key_Space); break;
        case Input::KeysChoosePaytable:
            // The blank is the title's access key; the list opens on its first item, "Paytable".
            queueKey(*window, Qt::Key_Space, Qt::AltModifier);
            queueKey(*window, Qt::Key_Return);
            break;
        case Input::WindowSystemClose:
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window->windowHandle());
            break;
        case Input::CloseFromCode: EXPECT_FALSE(window->close()) << "the window closed during the play"; break;
        case Input::ReaderPress: {
            QSignalSpy clicked(find<QPushButton>("Command1"), &QPushButton::clicked);
            QAccessible::queryAccessibleInterface(find("Command1"))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            // The press clicks a moment later, from a timer, which a cue serves.
            EXPECT_TRUE(serveWindowUntil([&clicked] { return clicked.count() == 1; }))
                << "the press never reached the window during the play";
            break;
        }
        case Input::ReaderChoosesPaytable: chooseByReader("MnuPaytable"); break;
        case Input::ReaderChoosesExit: chooseByReader("MnuEnd"); break;
        case Input::KeyR: queueKey(*window, Qt::Key_R); break;
        case Input::KeyM: queueKey(*window, Qt::Key_M); break;
        }
    }

    void chooseByReader(std::string_view item)
    {
        QSignalSpy triggered(find<QAction>(item), &QAction::triggered);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(find<QMenu>("MnuExit"));
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->object() == find<QAction>(item)) {
                list->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
        }
        EXPECT_EQ(triggered.count(), 1) << "the choice never reached the window during the play";
    }

    std::vector<std::string> ran_;

private:
    vex::test::FileOpenRecorder opened_{folder.path(".")};
    QString highScore_;
    bool soundOn_ = true;
    bool runsViewShown_ = false;
};

TEST_P(InputDuringAPlayTest, WaitsForTheSettlementAndNothingRunsAfterAClose)
{
    const std::vector<Input>& inputs = GetParam().inputs;
    EventProbe closed(*window, QEvent::Hide, [this] { note("close"); });
    cues.duringCue = [&](const std::string& cue) {
        if (snaps() <= kSnapsPerPlay) {
            EXPECT_TRUE(sound.on) << "a cue of the play under way muted: " << cue;
        }
        if (cue != "snap.wav") {
            return;
        }
        if (snaps() % kSnapsPerPlay == 1) {
            note("play");
        }
        if (snaps() > kSnapsPerPlay) {
            return;
        }
        EXPECT_TRUE(window->isVisible()) << "closed during the play";
        EXPECT_TRUE(find("Paytable")->isHidden()) << "the pay table shown during the play";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu opened during the play";
        EXPECT_TRUE(sessionView() == nullptr || sessionView()->isHidden()) << "the run's view shown during the play";
        const int input = snaps() - kFirstInputAtSnap;
        if (input >= 0 && input < static_cast<int>(inputs.size())) {
            send(inputs[static_cast<std::size_t>(input)]);
            EXPECT_EQ(text("Label3"), "") << "not settled yet, so the input came during the play";
        }
    };
    pressToPlay();
    // What the window system queued during the play reaches the window now.
    QApplication::processEvents();
    catchUp();

    const std::string expected = GetParam().ran;
    EXPECT_EQ(ran(), expected);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const bool closedAtTheEnd = expected.ends_with("close");
    EXPECT_EQ(window->isVisible(), !closedAtTheEnd);
    if (!closedAtTheEnd) {
        EXPECT_EQ(!find("Paytable")->isHidden(), expected.ends_with("pay table"));
    }
    const auto plays = static_cast<int>(std::ranges::count(ran_, std::string("play")));
    if (expected.ends_with("run's view")) {
        // It lists the play it waited for.
        ASSERT_NE(sessionView(), nullptr);
        const auto* lastPlays = sessionView()->findChild<QListWidget*>("lastPlays");
        ASSERT_NE(lastPlays, nullptr);
        EXPECT_EQ(playNumbers(*lastPlays), std::vector<std::string>{"Play 1"});
    }
    EXPECT_EQ(sound.on, expected.find("sound off") == std::string::npos);
    const auto after = std::ranges::find(kAfterPlays, plays, &AfterPlays::plays);
    ASSERT_NE(after, std::end(kAfterPlays)) << plays << " plays";
    EXPECT_EQ(snaps(), plays * kSnapsPerPlay);
    EXPECT_EQ(text("Label1"), after->credits);
    EXPECT_EQ(text("Label3"), "        WIN: 20");
    EXPECT_EQ(text("Label4"), after->highScore);
    EXPECT_EQ(folder.readBytes("Print.txt"), after->highScoreFile) << "every settlement ran";
}

INSTANTIATE_TEST_SUITE_P(AloneAndInPairs, InputDuringAPlayTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return nameOf(row.param); });

}  // namespace
