// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "app/sound_after_first_paint.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what reaches the real player and the output, in order.
struct RecordingPlayer final : vex::CuePlayer {
    void setUp() override { calls.emplace_back("setUp"); }
    void PlayCue(std::string_view cueFile) override { calls.emplace_back(cueFile); }
    std::vector<std::string> calls;
};

class SoundAfterFirstPaintTest : public ::testing::Test {
protected:
    void paintWindow()
    {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);  // the opening is queued behind the paint
    }

    RecordingPlayer player;
    vex::SoundAfterFirstPaint cues{player, [this] { player.calls.emplace_back("open output"); }};
    QWidget window;
};

TEST_F(SoundAfterFirstPaintTest, OutputOpensAfterTheWindowsFirstPaintOnly)
{
    cues.setUp();
    EXPECT_EQ(player.calls, (std::vector<std::string>{"setUp"})) << "the set-up passes on at once";
    paintWindow();
    EXPECT_EQ(player.calls, (std::vector<std::string>{"setUp", "open output"}));
    window.repaint();
    QTest::qWait(50);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"setUp", "open output"})) << "opened once only";
}

TEST_F(SoundAfterFirstPaintTest, ACueBeforeThePaintOpensTheOutputFirstAndOnce)
{
    cues.setUp();
    cues.PlayCue("snap.wav");
    paintWindow();
    cues.PlayCue("Ahh.wav");
    EXPECT_EQ(player.calls, (std::vector<std::string>{"setUp", "open output", "snap.wav", "Ahh.wav"}));
}

}  // namespace
