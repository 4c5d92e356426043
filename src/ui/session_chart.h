// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QRectF>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include "chart_plan.h"
#include "machine/meters_file.h"
#include "machine/session_record.h"

namespace vex {

// The chart in words, for a screen reader: where the return stands after the last play and the
// band at that length; `whose` is "this session's" or "all runs'".
QString chartWords(const ChartPlan& plan, const QString& whose);

// A return after each play drawn on the band 95 % of sessions as long fall within, with the
// machine's long-run return across it. Painted from the palette in logical coordinates, so it
// follows a dark desktop and stays sharp on a scaled screen; its words are its accessible
// description.
class SessionChart final : public QWidget {
    Q_OBJECT
public:
    SessionChart(QWidget* parent, const QString& accessibleName, const QString& whose);

    void showPlan(ChartPlan plan);

    // Where the plays and percent axes meet their ends, in logical pixels.
    QRectF plotArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString whose_;
    ChartPlan plan_;
};

// This run's chart and all runs', one tab each: the two share the view's room, as stacked they
// would make it taller than many screens.
class SessionCharts final : public QTabWidget {
    Q_OBJECT
public:
    explicit SessionCharts(QWidget* parent);

    void showRecord(const SessionRecord& record, const KeptMeters& allRuns);

private:
    SessionChart* thisRun_;
    SessionChart* allRuns_;
};

}  // namespace vex
