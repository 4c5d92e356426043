// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace vex {

namespace {

// Watches the application's events until the first paint, then goes.
class FirstPaintWatch final : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> action)
        : QObject(QCoreApplication::instance()), action_(std::move(action))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Installed on the application, it would otherwise see every event of the run.
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that the action follows the paint this event starts.
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void afterFirstPaint(std::function<void()> action) { new FirstPaintWatch(std::move(action)); }

}  // namespace vex
