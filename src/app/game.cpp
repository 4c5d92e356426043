// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "game.h"

namespace vex {

// Builds window, view and machine each from the one before, so the order the members are declared
// in must stay.
Game::Game(CuePlayer& cues, SoundClock& clock, RandomSource& random, SoundSwitch& sound,
           std::optional<QString> metersPath)
    : window(sound),
      view(window, clock),
      machine(view, cues, random,
              QString::fromUtf8(kHighScoreFile.data(), static_cast<qsizetype>(kHighScoreFile.size())),
              std::move(metersPath))
{
    // The window is made before the machine exists, so it can only be given it here.
    window.drive(machine);
    machine.startRun();
}

}  // namespace vex
