// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "game_session.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "app/remembered_sound_switch.h"
#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "control_by_name.h"
#include "game_folder.h"
#include "rules/faces.h"
#include "sound_switch_fake.h"
#include "ui/serve_window_during_cue.h"
#include "ui/window_layout.h"

namespace vex::reliability {

namespace {

// The program's sound as main.cpp puts it together: one output, opened by an explicit call (here
// at once) and serving the window while it plays, and the cue sounds on it.
class ProgramCues final : public CuePlayer {
public:
    ProgramCues()
    {
        output_.setWaitHook(serveWindowDuringCue);
        output_.open();
    }
    void play(Cue cue) override { cues_.play(cue); }
    CueSounds& sounds() { return cues_; }
    AudioOutput& output() { return output_; }

private:
    AudioOutput output_;
    CueSounds cues_{output_};
};

// The program's cues and, as main.cpp makes it before the game, the switch that mutes them.
GameSession::Sound programSound()
{
    auto cues = std::make_unique<ProgramCues>();
    auto sound = std::make_unique<RememberedSoundSwitch>(
        cues->sounds(), QString::fromUtf8(kSettingsFileName.data(), static_cast<qsizetype>(kSettingsFileName.size())));
    SoundClock* clock = &cues->output();
    return {std::move(cues), std::move(sound), clock};
}

}  // namespace

std::unique_ptr<CuePlayer> programCues() { return std::make_unique<ProgramCues>(); }

GameSession::GameSession(std::unique_ptr<CuePlayer> cues, std::unique_ptr<RandomSource> random)
    : GameSession(Sound{std::move(cues), std::make_unique<test::SoundSwitchFake>(), nullptr}, std::move(random))
{}

GameSession::GameSession(std::unique_ptr<RandomSource> random) : GameSession(programSound(), std::move(random)) {}

GameSession::GameSession(Sound sound, std::unique_ptr<RandomSource> random)
    : cues_(std::move(sound.cues)),
      sound_(std::move(sound.sound)),
      random_(std::move(random)),
      game_(*cues_, sound.clock != nullptr ? *sound.clock : noSoundHeld_, *random_, *sound_,
            QString::fromLatin1(kMetersFileName))
{
    game_.window.show();
}

void GameSession::deposit(std::string_view moneyButton) { control<QCheckBox>(game_.window, moneyButton)->click(); }

std::chrono::milliseconds GameSession::play()
{
    const auto start = std::chrono::steady_clock::now();
    control<QPushButton>(game_.window, "Command1")->click();
    const auto played = std::chrono::steady_clock::now() - start;
    // Back in the event loop between two presses, as after every real click.
    QCoreApplication::processEvents();
    return std::chrono::duration_cast<std::chrono::milliseconds>(played);
}

void GameSession::showPayTable() { control<QAction>(game_.window, "MnuPaytable")->trigger(); }

QImage GameSession::slotPicture(int reel, int slot) const
{
    return control<QLabel>(game_.window, reelSlotName(reel, slot))->pixmap().toImage();
}

int GameSession::visibleSlot(int reel) const
{
    for (int slot = 1; slot <= kFaceCount; ++slot) {
        if (control<QLabel>(game_.window, reelSlotName(reel, slot))->isVisible()) {
            return slot;
        }
    }
    return 0;
}

QImage GameSession::payTablePicture() const { return control<QLabel>(game_.window, "Paytable")->pixmap().toImage(); }

bool GameSession::payTableShown() const { return control<QLabel>(game_.window, "Paytable")->isVisible(); }

QString GameSession::counterText(std::string_view label) const { return control<QLabel>(game_.window, label)->text(); }

bool samePicture(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

}  // namespace vex::reliability
