#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "fault_sandbox.h"

int main(int argc, char** argv)
{
    // Before Qt or any test starts a thread: a mount namespace can only be entered alone.
    vex::reliability::enterPrivateMountNamespace();
    // Headless by default, also when CTest lists the tests without the test environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
