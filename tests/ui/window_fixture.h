// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "control_by_name.h"
#include "immediate_sound_clock.h"
#include "machine/ports.h"
#include "paying_rows.h"
#include "play_folder.h"
#include "replayed_rows.h"
#include "sound_switch_fake.h"
#include "ui/main_window.h"
#include "ui/qt_helpers.h"
#include "ui/session_view.h"
#include "ui/window_layout.h"

// Records every cue; while one "plays" it runs the test's probe and then serves the
// window exactly as the real output's wait hook does.
class FakeCuePlayer final : public vex::CuePlayer {
public:
    void play(vex::Cue cue) override;

    int count(std::string_view cueFile) const;

    std::vector<std::string> played;
    std::function<void(const std::string&)> duringCue;
};

// Runs an action whenever the watched object receives an event of one type, before the
// object itself handles it.
class EventProbe final : public QObject {
public:
    EventProbe(QObject& watched, QEvent::Type type, std::function<void()> action)
        : type_(type), action_(std::move(action))
    {
        watched.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) {
            action_();
        }
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> action_;
};

// The number each recalled play starts with: "Play 12" of "Play 12. the screaming face, ...".
std::vector<std::string> playNumbers(const QListWidget& list);

// Input that reaches the window through the window system's queue, as a desktop delivers it:
// a click in the middle of the control, a key pressed and released on the focused window.
void queueClick(QWidget& target);
void queueKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A real window over a temporary working folder, a fake cue player and a draw replaying rows.
class WindowFixture : public ::testing::Test {
protected:
    void openWindow(const std::vector<std::string>& rows = {vex::test::kLosingRow});

    template <typename Control = QWidget>
    Control* find(std::string_view name) const
    {
        Control* found = vex::control<Control>(*window, name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QWidget* client() const { return window->centralWidget(); }
    void click(std::string_view name) const;
    QString text(std::string_view name) const;
    void deposit(std::string_view moneyButton) const { click(moneyButton); }
    void pressToPlay() const { click("Command1"); }

    // The one slot of the reel that is shown; 0 when none or more than one is.
    int shownSlot(int reel) const;
    // The colour in the middle of the picture a control holds.
    QColor pictureColour(std::string_view name) const;
    // The picture a reel shows as drawn on screen, inside the slot's border, at the screen's pixels.
    QImage reelFaceOnScreen(int reel) const;

    // Opens the session view as a player does, by its key; nullptr if it did not open.
    vex::SessionView* openSessionView() const;
    // The picture the open view draws for reel 1..5 of its last plays' row, newest first from 0,
    // at the screen's pixels.
    QImage lastPlayFaceOnScreen(const vex::SessionView& view, int row, int reel) const;
    // The view of the run's meters and last plays; none until R first opens it.
    vex::SessionView* sessionView() const { return window->findChild<vex::SessionView*>("sessionView"); }

    PlayFolder folder;
    FakeCuePlayer cues;
    vex::test::ImmediateSoundClock clock;
    std::unique_ptr<vex::test::ReplayedRows> random;
    vex::test::SoundSwitchFake sound;
    std::unique_ptr<vex::Game> game;
    vex::MainWindow* window = nullptr;  // the game's
};
