#pragma once

#include <QObject>

#include <string_view>

#include "machine/ports.h"

namespace vex {

// Passes the machine's cues on to the real player but holds the player's set-up back until the
// window has been painted once: opening the sound output loads the sound system and meets the
// sound server, and on a busy machine that work would slow the window's first appearance.
// A cue asked for before then sets the player up first.
class SoundAfterFirstPaint final : public QObject, public CuePlayer {
public:
    // Watches the application's events for the first paint; needs the application made.
    explicit SoundAfterFirstPaint(CuePlayer& player);

    void setUp() override;
    void PlayCue(std::string_view cueFile) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpPlayer();

    CuePlayer& player_;
    bool setUpAsked_ = false;
    bool playerSetUp_ = false;
};

}  // namespace vex
