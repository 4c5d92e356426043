// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// For tests that paint pictures with Qt Gui and show no widget.
#include <QGuiApplication>

#include "qt_test_main.h"

int main(int argc, char** argv) { return vex::test::runTests<QGuiApplication>(argc, argv); }
