// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QApplication>

#include "app/after_first_paint.h"
#include "app/command_line.h"
#include "app/game.h"
#include "app/remembered_sound_switch.h"
#include "app/start_up_style.h"
#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "machine/game_random.h"
#include "ui/serve_window_during_cue.h"

// Everything meets here: the real sequence, the real sound and the window.
int main(int argc, char* argv[])
{
    if (const auto answered = vex::answerCommandLine(argc, argv)) {
        return *answered;
    }
    // On Wayland the compositor matches the window to the desktop entry, and its icon, by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vexhollow.Vexhollow"));
    QApplication app(argc, argv);
    QApplication::setStyle(new vex::StartUpStyle);
    vex::GameRandom random;
    vex::AudioOutput output;
    output.setWaitHook(vex::serveWindowDuringCue);
    vex::CueSounds cues(output);
    // Opening loads SDL and meets the sound server, so it waits for the window's first paint; a
    // cue before then opens the output itself.
    vex::afterFirstPaint([&output] { output.open(); });
    vex::RememberedSoundSwitch sound(cues);
    vex::Game game(cues, output, random, sound, vex::playersMetersPath());
    game.window.show();
    return QApplication::exec();
}
