// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QImage>
#include <QString>

#include <chrono>
#include <memory>
#include <string_view>

#include "app/game.h"
#include "immediate_sound_clock.h"
#include "machine/machine_state.h"
#include "machine/ports.h"
#include "ui/sound_switch.h"

namespace vex::reliability {

// The game's window and machine in the working directory, as the program puts them
// together, over the given cues and draw. The load step has run and the window is shown.
class GameSession {
public:
    // The sound switch only remembers where it stands.
    GameSession(std::unique_ptr<CuePlayer> cues, std::unique_ptr<RandomSource> random);
    // The program's own cues (programCues()) and its own sound switch over them, remembered in
    // kSettingsFileName of the working directory.
    explicit GameSession(std::unique_ptr<RandomSource> random);

    void deposit(std::string_view moneyButton);  // a click on "Check1" .. "Check100"
    std::chrono::milliseconds play();            // one press of "PRESS TO PLAY", timed
    void showPayTable();                         // the menu item "Paytable"

    QImage slotPicture(int reel, int slot) const;
    int visibleSlot(int reel) const;  // 0 when none is
    QImage payTablePicture() const;
    bool payTableShown() const;
    QString counterText(std::string_view label) const;
    const MachineState& state() const { return game_.machine.state(); }
    SoundSwitch& sound() { return *sound_; }

    // The cues and the switch over them, made together as the switch may act on the cues.
    struct Sound {
        std::unique_ptr<CuePlayer> cues;
        std::unique_ptr<SoundSwitch> sound;
        SoundClock* clock = nullptr;  // the cues' own, if they keep one
    };

private:
    GameSession(Sound sound, std::unique_ptr<RandomSource> random);

    std::unique_ptr<CuePlayer> cues_;
    std::unique_ptr<SoundSwitch> sound_;
    std::unique_ptr<RandomSource> random_;
    test::ImmediateSoundClock noSoundHeld_;
    Game game_;
};

// The program's own cue player (SDL, here on its dummy driver), serving the window while a
// cue plays as the program does.
std::unique_ptr<CuePlayer> programCues();

// Two pictures with the same pixels, whatever their storage format.
bool samePicture(const QImage& a, const QImage& b);

}  // namespace vex::reliability
