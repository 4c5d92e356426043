#include <QApplication>

#include "app/sound_after_first_paint.h"
#include "app/start_up_style.h"
#include "audio/sdl_cue_player.h"
#include "machine/game_random.h"
#include "ui/cue_wait_hook.h"
#include "ui/main_window.h"

// Everything meets here: the real sequence, the real wave player and the window.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new vex::StartUpStyle);
    vex::GameRandom random;
    vex::SdlCuePlayer player;
    player.setWaitHook(vex::serveWindowDuringCue);
    vex::SoundAfterFirstPaint cues(player);
    vex::MainWindow window(cues, random);
    window.Load();
    window.show();
    return QApplication::exec();
}
