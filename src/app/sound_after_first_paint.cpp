#include "sound_after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace vex {

SoundAfterFirstPaint::SoundAfterFirstPaint(CuePlayer& player) : player_(player)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void SoundAfterFirstPaint::setUp() { setUpAsked_ = true; }

void SoundAfterFirstPaint::PlayCue(std::string_view cueFile)
{
    setUpPlayer();
    player_.PlayCue(cueFile);
}

bool SoundAfterFirstPaint::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // Installed on the application, it would otherwise see every event of the run.
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued, so the set-up follows the paint this event starts.
        QTimer::singleShot(0, this, [this] {
            if (setUpAsked_) {
                setUpPlayer();
            }
        });
    }
    return false;
}

void SoundAfterFirstPaint::setUpPlayer()
{
    if (!playerSetUp_) {
        playerSetUp_ = true;
        player_.setUp();
    }
}

}  // namespace vex
