// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "app/after_first_paint.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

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

TEST(AfterFirstPaint, RunsOnceAfterTheWindowsFirstPaintOnly)
{
    PaintCounter painted;
    QWidget window;
    window.installEventFilter(&painted);
    int runs = 0;
    vex::afterFirstPaint([&runs] { ++runs; });
    ASSERT_TRUE(deliverPosted());
    EXPECT_EQ(runs, 0) << "before any paint";

    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&painted] { return painted.paints > 0; })) << "never painted";
    // The action is posted when the paint begins.
    ASSERT_TRUE(deliverPosted());
    EXPECT_EQ(runs, 1);

    window.repaint();
    ASSERT_TRUE(deliverPosted());
    EXPECT_EQ(runs, 1) << "once only";
}

}  // namespace
