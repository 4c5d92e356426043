#include "app/sound_after_first_paint.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what reaches the real player, in order.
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
        QTest::qWait(50);  // the set-up is queued behind the paint
    }

    RecordingPlayer player;
    vex::SoundAfterFirstPaint cues{player};
    QWidget window;
};

TEST_F(SoundAfterFirstPaintTest, SetUpWaitsForTheWindowsFirstPaint)
{
    cues.setUp();
    EXPECT_TRUE(player.calls.empty());
    paintWindow();
    EXPECT_EQ(player.calls, (std::vector<std::string>{"setUp"}));
    window.repaint();
    QTest::qWait(50);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"setUp"})) << "set up once only";
}

TEST_F(SoundAfterFirstPaintTest, ACueBeforeThePaintSetsThePlayerUpFirstAndOnce)
{
    cues.setUp();
    cues.PlayCue("snap.wav");
    paintWindow();
    cues.PlayCue("Ahh.wav");
    EXPECT_EQ(player.calls, (std::vector<std::string>{"setUp", "snap.wav", "Ahh.wav"}));
}

TEST_F(SoundAfterFirstPaintTest, APaintDoesNotSetUpAPlayerNobodyAskedFor)
{
    paintWindow();
    EXPECT_TRUE(player.calls.empty());
}

}  // namespace
