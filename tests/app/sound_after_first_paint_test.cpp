// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "app/sound_after_first_paint.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what reaches the real player and the output, in order.
struct RecordingPlayer final : vex::CuePlayer {
    void play(vex::Cue cue) override { calls.emplace_back(vex::cueFile(cue)); }
    std::vector<std::string> calls;
};

// Counts the paints of the watched widget.
struct PaintCounter final : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// Delivers what is already posted, in order, and returns once it has: a call posted now runs
// after every one posted before it.
[[nodiscard]] bool deliverPosted()
{
    bool reached = false;
    QObject context;
    QTimer::singleShot(0, &context, [&reached] { reached = true; });
    return QTest::qWaitFor([&reached] { return reached; });
}

class SoundAfterFirstPaintTest : public ::testing::Test {
protected:
    void SetUp() override { window.installEventFilter(&painted); }

    void paintWindow()
    {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return painted.paints > 0; })) << "never painted";
        // The opening is posted when the paint begins.
        ASSERT_TRUE(deliverPosted());
    }

    RecordingPlayer player;
    vex::SoundAfterFirstPaint cues{player, [this] { player.calls.emplace_back("open output"); }};
    PaintCounter painted;
    QWidget window;
};

TEST_F(SoundAfterFirstPaintTest, OutputOpensAfterTheWindowsFirstPaintOnly)
{
    EXPECT_TRUE(player.calls.empty());
    paintWindow();
    EXPECT_EQ(player.calls, (std::vector<std::string>{"open output"}));
    window.repaint();
    ASSERT_TRUE(deliverPosted());
    EXPECT_EQ(player.calls, (std::vector<std::string>{"open output"})) << "opened once only";
}

TEST_F(SoundAfterFirstPaintTest, ACueBeforeThePaintOpensTheOutputFirstAndOnce)
{
    cues.play(vex::Cue::Snap);
    paintWindow();
    cues.play(vex::Cue::Pair);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"open output", "snap.wav", "Ahh.wav"}));
}

}  // namespace
