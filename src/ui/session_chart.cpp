// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "session_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "accessible_text.h"

namespace vex {

namespace {

constexpr double kGap = 6;
constexpr double kPathWidth = 2;
constexpr int kBandAlpha = 64;

QString tickText(double value, const QString& unit) { return QString::number(value, 'g', 10) + unit; }

// A thin line along whole logical pixels, so it covers whole device pixels at any whole scale.
double onPixel(double y) { return std::floor(y) + 0.5; }

// Many plays to a column as wide as the line: the column keeps its first, highest, lowest and
// last points in their order, so the line looks the same and a long session paints quickly.
class LineColumn {
public:
    explicit LineColumn(double width) : width_(width) {}

    void add(QPointF point, QPolygonF& line)
    {
        const auto column = static_cast<int>(std::floor(point.x() / width_));
        if (points_.isEmpty() || column != column_) {
            flush(line);
            column_ = column;
            points_ = {point};
            top_ = bottom_ = 0;
            return;
        }
        points_ << point;
        const auto newest = static_cast<int>(points_.size()) - 1;
        top_ = point.y() < points_[top_].y() ? newest : top_;
        bottom_ = point.y() > points_[bottom_].y() ? newest : bottom_;
    }

    void flush(QPolygonF& line)
    {
        if (points_.isEmpty()) {
            return;
        }
        const int last = static_cast<int>(points_.size()) - 1;
        const int kept[] = {0, std::min(top_, bottom_), std::max(top_, bottom_), last};
        for (std::size_t i = 0; i < std::size(kept); ++i) {
            if (i == 0 || kept[i] != kept[i - 1]) {
                line << points_[kept[i]];
            }
        }
        points_.clear();
    }

private:
    double width_;
    int column_ = 0;
    QPolygonF points_;
    int top_ = 0;
    int bottom_ = 0;
};

}  // namespace

QString chartWords(const ChartPlan& plan, const QString& whose)
{
    if (plan.path.empty()) {
        return "Nothing has been played yet, so there is nothing to chart.";
    }
    const ReturnPoint& last = plan.path.back();
    const ReturnRange range = plan.band.back().range;
    return QString("After %1 %2 return is %3. 95 percent of sessions of %1 return between %4 and %5; the machine's "
                   "long-run return is %6.")
        .arg(playsWords(last.plays), whose, percentWords(last.percent), percentWords(range.lowPercent),
             percentWords(range.highPercent), percentWords(longRunReturnPercent()));
}

SessionChart::SessionChart(QWidget* parent, const QString& accessibleName, const QString& whose)
    : QWidget(parent), whose_(whose)
{
    setAccessibleName(accessibleName);
    // Reached by Tab, so a screen reader says its words.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    showPlan({});
}

void SessionChart::showPlan(ChartPlan plan)
{
    plan_ = std::move(plan);
    setAccessibleDescription(chartWords(plan_, whose_));
    update();
}

QSize SessionChart::sizeHint() const { return {480, 200}; }

QSize SessionChart::minimumSizeHint() const { return {320, 150}; }

QRectF SessionChart::plotArea() const
{
    const QFontMetricsF metrics(font());
    const double labelWidth = metrics.horizontalAdvance("10000 %");
    const double line = metrics.height();
    return QRectF(QPointF(labelWidth + 2 * kGap, line + 2 * kGap),
                  QPointF(width() - 2 * kGap - metrics.horizontalAdvance("00000") / 2, height() - 2 * line - kGap));
}

void SessionChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Text));
    if (plan_.path.empty()) {
        painter.drawText(rect(), Qt::AlignCenter, "Nothing to chart yet");
        return;
    }

    const QRectF area = plotArea();
    const QFontMetricsF metrics(font());
    const ChartAxis& plays = plan_.plays;
    const ChartAxis& percent = plan_.percent;
    const auto x = [&](double value) {
        return area.left() + (value - plays.low) / (plays.high - plays.low) * area.width();
    };
    const auto y = [&](double value) {
        return area.bottom() - (value - percent.low) / (percent.high - percent.low) * area.height();
    };

    // The grid and the ticks' numbers.
    painter.setPen(QPen(colours.color(QPalette::Mid), 0));
    for (const double tick : percent.ticks) {
        painter.drawLine(QPointF(area.left(), onPixel(y(tick))), QPointF(area.right(), onPixel(y(tick))));
    }
    for (const double tick : plays.ticks) {
        painter.drawLine(QPointF(onPixel(x(tick)), area.top()), QPointF(onPixel(x(tick)), area.bottom()));
    }
    painter.setPen(colours.color(QPalette::Text));
    const double line = metrics.height();
    for (const double tick : percent.ticks) {
        painter.drawText(QRectF(0, y(tick) - line / 2, area.left() - kGap, line), Qt::AlignRight | Qt::AlignVCenter,
                         tickText(tick, " %"));
    }
    for (const double tick : plays.ticks) {
        painter.drawText(QRectF(x(tick) - 50, area.bottom() + kGap / 2, 100, line), Qt::AlignHCenter | Qt::AlignTop,
                         tickText(tick, ""));
    }
    painter.drawText(QRectF(area.left(), area.bottom() + line, area.width(), line), Qt::AlignHCenter | Qt::AlignTop,
                     "plays");
    const QString legend = "Shaded: 95 % of sessions as long. Line: the long run, " +
                           QString::number(longRunReturnPercent(), 'f', 2) + " %";
    painter.drawText(QRectF(area.left(), kGap / 2, area.width(), line), Qt::AlignLeft | Qt::AlignTop,
                     metrics.elidedText(legend, Qt::ElideRight, area.width()));

    // Clipped at the top and the bottom; wide enough at the sides for a one-length bar.
    painter.setClipRect(area.adjusted(-kGap / 2, 0, kGap / 2, 0));
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = colours.color(QPalette::Highlight);
    tint.setAlpha(kBandAlpha);
    if (plan_.band.size() == 1) {
        // One length alone: a narrow bar where its plays are.
        const BandSample& only = plan_.band.front();
        const double at = x(static_cast<double>(only.plays));
        painter.fillRect(
            QRectF(QPointF(at - kGap / 2, y(only.range.highPercent)), QPointF(at + kGap / 2, y(only.range.lowPercent))),
            tint);
    } else {
        QPolygonF band;
        for (const BandSample& sample : plan_.band) {
            band << QPointF(x(static_cast<double>(sample.plays)), y(sample.range.highPercent));
        }
        for (auto sample = plan_.band.rbegin(); sample != plan_.band.rend(); ++sample) {
            band << QPointF(x(static_cast<double>(sample->plays)), y(sample->range.lowPercent));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawPolygon(band);
    }

    // The long-run line on whole pixels, unblurred by antialiasing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::SolidLine, Qt::FlatCap));
    const double longRun = y(longRunReturnPercent());
    painter.drawLine(QPointF(area.left(), onPixel(longRun)), QPointF(area.right(), onPixel(longRun)));

    // The path whole along the edges: a return of 0 % lies on the bottom one.
    painter.setClipRect(area.adjusted(-kPathWidth, -kPathWidth, kPathWidth, kPathWidth));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.color(QPalette::Highlight), kPathWidth, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    QPolygonF path;
    LineColumn column(kPathWidth);
    for (const ReturnPoint& point : plan_.path) {
        column.add(QPointF(x(static_cast<double>(point.plays)), y(point.percent)), path);
    }
    column.flush(path);
    if (path.size() == 1) {
        painter.setBrush(colours.color(QPalette::Highlight));
        painter.drawEllipse(path.front(), kPathWidth * 1.5, kPathWidth * 1.5);
    } else {
        painter.drawPolyline(path);
    }
}

SessionCharts::SessionCharts(QWidget* parent) : QTabWidget(parent)
{
    setObjectName("sessionCharts");
    thisRun_ = new SessionChart(this, "This session's return after each play", "this session's");
    thisRun_->setObjectName("thisRunChart");
    allRuns_ = new SessionChart(this, "All runs' return after each play", "all runs'");
    allRuns_->setObjectName("allRunsChart");
    addTab(thisRun_, "This run's return");
    addTab(allRuns_, "All runs' return");
}

void SessionCharts::showRecord(const SessionRecord& record, const KeptMeters& allRuns)
{
    thisRun_->showPlan(planChart(returnPath({}, record.totalsAfterEachPlay()), 0));
    // The meters file keeps earlier runs' totals alone, so all runs' path starts from one point
    // at those totals and goes on through this run's plays; the axis starts there too, as from 0
    // this run would be a speck at the right edge of a long history.
    const SessionMeters& thisRun = record.meters();
    const SessionMeters earlier{.plays = allRuns.meters.plays - thisRun.plays,
                                .creditsPlayed = allRuns.meters.creditsPlayed - thisRun.creditsPlayed,
                                .creditsWon = allRuns.meters.creditsWon - thisRun.creditsWon};
    allRuns_->showPlan(planChart(returnPath(earlier, record.totalsAfterEachPlay()), earlier.plays));
}

}  // namespace vex
