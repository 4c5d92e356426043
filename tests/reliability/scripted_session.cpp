// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// A scripted session for memcheck: the program's window, cue player and random sequence in
// a folder of good files with fast cues; money in, then the given number of plays, the pay
// table called up now and then. Exits non-zero if the counters and the machine disagree.
#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game_folder.h"
#include "game_session.h"
#include "machine/game_random.h"

int main(int argc, char** argv)
{
    using namespace vex;
    using namespace vex::reliability;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    const int plays = argc > 1 ? std::stoi(argv[1]) : 200;

    GameFolder folder;
    GameSession game(programCues(), std::make_unique<GameRandom>());
    game.deposit("Check100");
    game.deposit("Check20");
    constexpr int kPayTableEvery = 20;
    for (int play = 1; play <= plays; ++play) {
        if (play % kPayTableEvery == 0) {
            game.showPayTable();
        }
        game.play();
    }
    const std::string expected = "CREDITS: " + std::to_string(game.state().credits);
    const std::string shown = game.counterText("Label1").toStdString();
    std::printf("%d plays, %s\n", plays, shown.c_str());
    return shown == expected ? 0 : 1;
}
