// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <optional>

#include "machine/machine.h"
#include "machine/ports.h"
#include "ui/main_window.h"
#include "ui/sound_switch.h"

namespace vex {

// The window and the machine it drives, each given the other and the run started, the high score
// read and shown: the one place a game is put together, for the program and its tests alike.
// The player's meters are kept in `metersPath` when one is given (playersMetersPath()).
struct Game {
    Game(CuePlayer& cues, RandomSource& random, SoundSwitch& sound, std::optional<QString> metersPath);

    MainWindow window;
    Machine machine;
};

}  // namespace vex
