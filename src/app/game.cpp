// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "game.h"

namespace vex {

Game::Game(CuePlayer& cues, RandomSource& random, SoundSwitch& sound) : window(sound), machine(window, cues, random)
{
    window.drive(machine);
    machine.startRun();
}

}  // namespace vex
