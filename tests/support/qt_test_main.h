// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

namespace vex::test {

// A variable the environment sets keeps its value; an unset or empty one takes the default.
inline void defaultEnvironment(const char* name, const char* value)
{
    const char* set = getenv(name);
    if (set == nullptr || *set == '\0') {
        setenv(name, value, 1);
    }
}

// The main of a test program that needs Qt's application object, of the kind its tests need.
// Off screen and silent unless the environment names another platform or sound driver, also when
// CTest lists the tests at build time without the tests' environment.
template <typename Application>
int runTests(int argc, char** argv)
{
    defaultEnvironment("QT_QPA_PLATFORM", "offscreen");
    defaultEnvironment("SDL_AUDIODRIVER", "dummy");
    Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace vex::test
