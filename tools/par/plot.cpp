// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "plot.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

#include "statistics.h"

namespace vex::par {

namespace {

// Draws up to two stacked panels, each 1200 by 520, through one QPainter, so PNG and SVG share the
// drawing code. writePlot picks the device and hands over to paint, which gives each panel its
// rectangle. A panel works out its data range, panelFrame writes the titles and returns the plot
// area, and two Scale objects map data onto that area. Ticks, data, border and legend follow in
// that order, since later strokes cover earlier ones. Pen and font are painter state that carries
// over between the helpers.
constexpr int kWidth = 1200;
constexpr int kPanelHeight = 520;
const QColor kSimulated(25, 90, 200);
const QColor kExact(200, 40, 40);
// Opaque, so every SVG viewer shows it alike; it is drawn before the lines.
const QColor kBand(245, 208, 208);
const QColor kBars(90, 150, 90);
const QColor kGrid(220, 220, 220);

// Linear map of [from0, from1] onto [to0, to1].
struct Scale {
    // The target may run backwards: y scales get the bottom as to0 and the top as to1, because
    // Qt's y grows downwards. With 0..10 onto 500..100, 2.5 gives 400. from0 and from1 must
    // differ, as their distance is the divisor.
    double from0, from1, to0, to1;
    double operator()(double v) const { return to0 + (v - from0) / (from1 - from0) * (to1 - to0); }
};

// Rounds range / ticks up to 1, 2, 5 or 10 times a power of ten. A range of 8.2 with 6 ticks gives
// raw 1.367 and magnitude 1, hence a step of 2. The range must be above 0 because its logarithm is
// taken.
double niceStep(double range, int ticks)
{
    const double raw = range / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * magnitude >= raw) {
            return m * magnitude;
        }
    }
    // Reached when raw is more than 5 magnitudes: raw 7 gives 10.
    return 10 * magnitude;
}

// Divides by 1000 at most three times, which keeps unit inside the array, and prints four
// significant digits: 2500000 becomes 2.5M and 1234567 becomes 1.235M.
QString shortCount(double n)
{
    const char* units[] = {"", "k", "M", "G"};
    int unit = 0;
    while (n >= 1000 && unit < 3) {
        n /= 1000;
        ++unit;
    }
    return QString::number(n, 'g', 4) + units[unit];
}

// Frame, title and the plot area inside it.
QRectF panelFrame(QPainter& painter, const QRectF& panel, const QString& title, const QString& xLabel,
                  const QString& yLabel)
{
    painter.setPen(Qt::black);
    QFont titleFont = painter.font();
    titleFont.setPointSizeF(15);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(panel.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop, title);
    // This smaller font stays set on return, so tick labels and legend are written in it.
    QFont labelFont = painter.font();
    labelFont.setPointSizeF(11);
    labelFont.setBold(false);
    painter.setFont(labelFont);
    // The margins hold the tick labels and axis titles on the left and below, and the title above.
    // A 1200 by 520 panel leaves an area of 1080 by 390.
    const QRectF area = panel.adjusted(90, 60, -30, -70);
    painter.drawText(QRectF(area.left(), area.bottom() + 35, area.width(), 30), Qt::AlignHCenter, xLabel);
    // The origin moves to the middle of the left edge before the turn, so a rectangle centred on
    // it gives a label that reads upwards. restore() undoes both for whatever is drawn next.
    painter.save();
    painter.translate(panel.left() + 22, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, -12, area.height(), 30), Qt::AlignHCenter, yLabel);
    painter.restore();
    return area;
}

void yTicks(QPainter& painter, const QRectF& area, const Scale& y, const QString& suffix)
{
    const double step = niceStep(y.from1 - y.from0, 6);
    // Starts at the first multiple of step inside the range, so labels are round numbers: from
    // 93.2 with step 2 the first tick is 94.
    for (double v = std::ceil(y.from0 / step) * step; v <= y.from1; v += step) {
        painter.setPen(kGrid);
        painter.drawLine(QPointF(area.left(), y(v)), QPointF(area.right(), y(v)));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left() - 85, y(v) - 10, 78, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(v, 'g', 6) + suffix);
    }
}

// `at` is the caller's point by value and moves down 22 for each entry; it marks the left end and
// the vertical middle of the first swatch.
void legend(QPainter& painter, QPointF at, const std::vector<std::pair<QColor, QString>>& entries)
{
    for (const auto& [colour, text] : entries) {
        painter.fillRect(QRectF(at.x(), at.y() - 6, 26, 12), colour);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(at.x() + 34, at.y() + 5), text);
        at.ry() += 22;
    }
}

void drawRunningReturn(QPainter& painter, const QRectF& panel, const ParSheet& sheet,
                       const SimulationResult& simulation)
{
    // Everything on the y axis is in percent of the price, so sigma is scaled by 100 just as the
    // return is.
    const double exact = 100 * sheet.rtp().value();
    const double sigma = 100 * sheet.sigma();
    std::vector<QPointF> points;  // (plays, running return in % of the price)
    double plays = 0;
    double won = 0;
    for (std::size_t block = 0; block < simulation.blockWins.size(); ++block) {
        // The last block may be short, so its point stands at the true number of plays: with
        // blocks of 1000 and 2500 plays the third point is at 2500, not 3000.
        plays = std::min(static_cast<double>(simulation.plays), static_cast<double>((block + 1) * kPlaysPerBlock));
        won += static_cast<double>(simulation.blockWins[block]);
        points.emplace_back(plays, 100 * won / plays / static_cast<double>(sheet.price));
    }
    // At least one block is needed here, as front() and back() read the points.
    const double first = points.front().x();
    // With a single block first and last would coincide and the x scale would divide by zero, so
    // the axis spans at least one decade.
    const double last = std::max(points.back().x(), first * 10);
    // Half the width of the band after n plays. It shrinks with the square root, so four times the
    // plays halve it.
    auto band = [&](double n) { return kZ95 * sigma / std::sqrt(n); };
    // The band is widest at the first point, so its two edges there cover the whole band; the loop
    // then widens the range for points outside it.
    double low = exact - band(first);
    double high = exact + band(first);
    for (const QPointF& p : points) {
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    const double margin = (high - low) * 0.05;

    const QRectF area = panelFrame(
        painter, panel,
        QString("Running return to player over %1 plays").arg(shortCount(static_cast<double>(simulation.plays))),
        "plays (logarithmic)", "return to player, % of the price");
    // This scale takes logarithms, so every plays value goes through log10 before x().
    const Scale x{std::log10(first), std::log10(last), area.left(), area.right()};
    const Scale y{low - margin, high + margin, area.bottom(), area.top()};
    yTicks(painter, area, y, " %");
    // Begins at the first power of ten not below `first`: 65536 would give 100000.
    for (double decade = std::pow(10.0, std::ceil(std::log10(first))); decade <= last; decade *= 10) {
        painter.setPen(kGrid);
        painter.drawLine(QPointF(x(std::log10(decade)), area.top()), QPointF(x(std::log10(decade)), area.bottom()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x(std::log10(decade)) - 40, area.bottom() + 6, 80, 20), Qt::AlignHCenter,
                         shortCount(decade));
    }

    painter.save();
    painter.setClipRect(area);
    QPainterPath bandPath;
    constexpr int kSteps = 200;
    // The path follows the upper edge to the right and, in the next loop, the lower edge back to
    // the left, which encloses the band. Steps are equal in log10 and so evenly spaced on the
    // axis.
    for (int i = 0; i <= kSteps; ++i) {
        const double lx = x.from0 + (x.from1 - x.from0) * i / kSteps;
        const QPointF p(x(lx), y(exact + band(std::pow(10.0, lx))));
        i == 0 ? bandPath.moveTo(p) : bandPath.lineTo(p);
    }
    for (int i = kSteps; i >= 0; --i) {
        const double lx = x.from0 + (x.from1 - x.from0) * i / kSteps;
        bandPath.lineTo(x(lx), y(exact - band(std::pow(10.0, lx))));
    }
    painter.fillPath(bandPath, kBand);
    painter.setPen(QPen(kExact, 2, Qt::DashLine));
    painter.drawLine(QPointF(area.left(), y(exact)), QPointF(area.right(), y(exact)));
    QPolygonF curve;
    for (const QPointF& p : points) {
        curve << QPointF(x(std::log10(p.x())), y(p.y()));
    }
    // Set only now and undone by restore(), so it applies to the curve but not to the band, the
    // exact line or the border.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kSimulated, 2));
    painter.drawPolyline(curve);
    painter.restore();
    painter.setPen(Qt::black);
    painter.drawRect(area);

    const Estimate rtp = estimateRtp(simulation, sheet);
    legend(painter, area.topRight() + QPointF(-330, 22),
           {{kSimulated, QString("simulated: %1 %").arg(100 * rtp.observed, 0, 'f', 3)},
            {kExact, QString("exact: %1 %").arg(exact, 0, 'f', 3)},
            {kBand, "95 % band of a run that long"}});
}

void drawBankroll(QPainter& painter, const QRectF& panel, const BankrollResult& bankroll)
{
    // Bins up to the 99th percentile; the long tail beyond it is named, not drawn.
    const double top = static_cast<double>(std::max<std::uint64_t>(bankroll.percentile99, 1));
    // Whole plays per bin, never less than 1. A 99th percentile of 1234 gives 21, and 59 bins that
    // end at 1239.
    const double binWidth = std::max(1.0, std::ceil(top / 60));
    // The + 1 gives the 99th percentile itself a bin: at 120 the width is 2 and 120 falls into bin
    // 60, which needs 61 bins.
    const auto binCount = static_cast<std::size_t>(std::ceil((top + 1) / binWidth));
    std::vector<std::uint64_t> bins(binCount);
    std::uint64_t beyond = 0;
    for (const std::uint64_t plays : bankroll.plays) {
        const auto bin = static_cast<std::size_t>(static_cast<double>(plays) / binWidth);
        bin < binCount ? ++bins[bin] : ++beyond;
    }
    // Some player has to fall into a bin, since this height is the range of the y scale. The 1.08
    // below leaves room above the tallest bar.
    const double tallest = static_cast<double>(*std::max_element(bins.begin(), bins.end()));

    const QRectF area =
        panelFrame(painter, panel,
                   QString("Plays until the balance is 0: %1 players with %2 credits each")
                       .arg(bankroll.plays.size())
                       .arg(bankroll.credits),
                   QString("plays per player (%1 players beyond %2 not drawn, %3 stopped at the cap of %4)")
                       .arg(beyond)
                       .arg(binCount * static_cast<std::size_t>(binWidth))
                       .arg(bankroll.capped)
                       .arg(bankroll.cap),
                   "players");
    const Scale x{0, static_cast<double>(binCount) * binWidth, area.left(), area.right()};
    const Scale y{0, tallest * 1.08, area.bottom(), area.top()};
    yTicks(painter, area, y, "");
    const double step = niceStep(x.from1, 10);
    painter.setPen(Qt::black);
    for (double v = 0; v <= x.from1; v += step) {
        painter.drawText(QRectF(x(v) - 40, area.bottom() + 6, 80, 20), Qt::AlignHCenter, QString::number(v, 'g', 8));
    }
    for (std::size_t bin = 0; bin < binCount; ++bin) {
        const double left = x(static_cast<double>(bin) * binWidth);
        const double right = x(static_cast<double>(bin + 1) * binWidth);
        // Pixel y falls as the count rises, hence the subtraction from y(0).
        const double height = y(0) - y(static_cast<double>(bins[bin]));
        // One unit is taken off as a gap between bars, but a bar keeps a width of at least 1.
        painter.fillRect(QRectF(left, y(0) - height, std::max(1.0, right - left - 1), height), kBars);
    }
    // One list feeds both the lines and the legend, so colours and texts cannot drift apart. The
    // lines come after the bars and stay visible over them.
    const std::vector<std::tuple<double, QColor, QString>> marks{
        {bankroll.mean, QColor(25, 90, 200), QString("mean %1").arg(bankroll.mean, 0, 'f', 1)},
        {static_cast<double>(bankroll.median), QColor(120, 60, 160), QString("median %1").arg(bankroll.median)},
        {static_cast<double>(bankroll.percentile90), QColor(200, 120, 0),
         QString("90th percentile %1").arg(bankroll.percentile90)},
        {static_cast<double>(bankroll.percentile99), kExact, QString("99th percentile %1").arg(bankroll.percentile99)},
    };
    std::vector<std::pair<QColor, QString>> entries;
    for (const auto& [at, colour, text] : marks) {
        painter.setPen(QPen(colour, 2, Qt::DashLine));
        painter.drawLine(QPointF(x(at), area.top()), QPointF(x(at), area.bottom()));
        entries.emplace_back(colour, text);
    }
    painter.setPen(Qt::black);
    painter.drawRect(area);
    legend(painter, area.topRight() + QPointF(-260, 22), entries);
}

void paint(QPainter& painter, const ParSheet& sheet, const SimulationResult* simulation, const BankrollResult* bankroll)
{
    // The fill has to cover the whole picture, because the QImage starts with undefined pixels.
    // The height must match the size in writePlot.
    painter.fillRect(QRectF(0, 0, kWidth, kPanelHeight * ((simulation ? 1 : 0) + (bankroll ? 1 : 0))), Qt::white);
    QFont font("Liberation Sans");
    painter.setFont(font);
    double top = 0;
    if (simulation) {
        drawRunningReturn(painter, QRectF(0, top, kWidth, kPanelHeight), sheet, *simulation);
        top += kPanelHeight;
    }
    if (bankroll) {
        drawBankroll(painter, QRectF(0, top, kWidth, kPanelHeight), *bankroll);
    }
}

}  // namespace

std::optional<std::string> writePlot(const std::string& file, const ParSheet& sheet, const SimulationResult* simulation,
                                     const BankrollResult* bankroll)
{
    // At least one result has to be given, or the height is 0.
    const QSize size(kWidth, kPanelHeight * ((simulation ? 1 : 0) + (bankroll ? 1 : 0)));
    const QString path = QString::fromStdString(file);
    // The suffix match is case-sensitive, and any other name gets PNG data.
    if (path.endsWith(".svg")) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle("Vexhollow PAR simulation");
        // Declared after svg, so it is destroyed first and ends the drawing while the generator
        // still exists.
        QPainter painter;
        if (!painter.begin(&svg)) {
            return "cannot write " + file;
        }
        paint(painter, sheet, simulation, bankroll);
        return std::nullopt;
    }
    QImage image(size, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        paint(painter, sheet, simulation, bankroll);
    }
    if (!image.save(path, "PNG")) {
        return "cannot write " + file;
    }
    return std::nullopt;
}

}  // namespace vex::par
