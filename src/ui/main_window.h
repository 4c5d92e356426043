// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QMainWindow>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "layout_builder.h"
#include "machine/machine.h"
#include "machine/ports.h"
#include "picture_file.h"
#include "sound_switch.h"

namespace vex {

class SessionView;
class SpokenNotice;

// The one window: it carries the controls of kLayout, shows what the machine tells it and
// hands every event to the machine it drives. It has no game logic of its own.
class MainWindow final : public QMainWindow, public MachineView {
    Q_OBJECT
public:
    explicit MainWindow(SoundSwitch& sound);

    // The machine every input goes to from now on; once, before the window is first shown.
    void drive(Machine& machine) { machine_ = &machine; }

    void hidePayTable() override;
    void hideMoneyButton(const MoneyButton& button) override;
    void showPricePanel() override;
    void writeCounter(Counter counter, const std::string& text) override;
    void showReelSlot(int reel, int slot) override;
    void playSettled(const SettledPlay& play) override;
    void endProgram() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectEvents();
    template <typename Sender, typename Signal>
    void connectInput(Sender* sender, Signal signal, std::function<void()> handler);
    // Runs the handler of the player's input now, or after the settlement if a play is running.
    void handleInput(std::function<void()> handler);
    void handleHeldInput();
    void pressPlay();
    void showPayTable();
    void switchSound();
    void showSession();
    // Nothing when the file cannot be read: the control keeps the picture it has.
    std::optional<QPixmap> pictureFrom(std::string_view file);

    PictureFileReader pictures_;
    SoundSwitch& sound_;
    Machine* machine_ = nullptr;
    WindowControls controls_;
    SpokenNotice* notice_ = nullptr;
    SessionView* sessionView_ = nullptr;
    bool playing_ = false;
    // Input that reached the window during a play, in order. While a play serves the window, the
    // window system holds back keys, clicks and the window manager's close alike (Qt counts a
    // close as input), in the order they came; a close() from code and a screen reader's action,
    // a call over the accessibility bus, reach the window during the play and wait here.
    std::vector<std::function<void()>> heldInput_;
    // Set once a close is accepted: nothing held or still to come runs any more.
    bool ending_ = false;
};

}  // namespace vex
