// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The one write at the end of a game: a high score that a settlement could not store.
#include <QAction>

#include <sys/file.h>

#include <optional>
#include <string>

#include "held_lock.h"
#include "window_fixture.h"

namespace {

enum class Ending { Exit, CloseOfTheWindow };

class EndOfGame : public WindowFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndOfGame, StoresTheHighScoreALockKeptOutOfTheFile)
{
    folder.writeBytes("Print.txt", " 50 \r\n");
    openWindow();
    deposit("Check1");
    std::optional<vex::test::HeldLock> lock(std::in_place, folder.path("Print.txt"), LOCK_EX);
    pressToPlay();  // charged down to 90, the new high score
    lock.reset();
    ASSERT_EQ(folder.readBytes("Print.txt"), " 50 \r\n");
    ASSERT_EQ(text("Label4"), "HISCORE: 90");

    switch (GetParam()) {
    case Ending::Exit: find<QAction>("MnuEnd")->trigger(); break;
    case Ending::CloseOfTheWindow: window->close(); break;
    }

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.readBytes("Print.txt"), " 90 \r\n");
}

INSTANTIATE_TEST_SUITE_P(Endings, EndOfGame, ::testing::Values(Ending::Exit, Ending::CloseOfTheWindow),
                         [](const ::testing::TestParamInfo<Ending>& row) {
                             return std::string(row.param == Ending::Exit ? "Exit" : "CloseOfTheWindow");
                         });

}  // namespace
