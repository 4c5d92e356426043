// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QApplication>

#include "fault_sandbox.h"
#include "qt_test_main.h"

int main(int argc, char** argv)
{
    // Before Qt or any test starts a thread: a mount namespace can only be entered alone.
    vex::reliability::enterPrivateMountNamespace();
    return vex::test::runTests<QApplication>(argc, argv);
}
