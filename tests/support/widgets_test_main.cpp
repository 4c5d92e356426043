// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QApplication>

#include "qt_test_main.h"

int main(int argc, char** argv) { return vex::test::runTests<QApplication>(argc, argv); }
