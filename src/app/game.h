// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <optional>

#include "machine/in_step_view.h"
#include "machine/machine.h"
#include "machine/ports.h"
#include "ui/main_window.h"
#include "ui/sound_switch.h"

namespace vex {

// The window and the machine it drives, each given the other and the run started, the high score
// read and shown: the one place a game is put together, for the program and its tests alike.
// The player's meters are kept in `metersPath` when one is given (playersMetersPath()). The
// machine sees the window through the sound's clock, so that the picture keeps in step with what
// is heard.
struct Game {
    Game(CuePlayer& cues, SoundClock& clock, RandomSource& random, SoundSwitch& sound,
         std::optional<QString> metersPath);

    MainWindow window;
    InStepView view;
    Machine machine;
};

}  // namespace vex
