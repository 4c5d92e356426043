// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "paint_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vex::media {
namespace {

// A fixed pseudo-random value in -1..1 for a lattice point: the same on every run.
double latticeValue(int x, int y)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products
    // hash the same way everywhere; with signed ints the overflow would be undefined.
    auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits give 0 to 65535, and dividing by 32767.5 maps that to 0 to 2, so the result
    // covers -1 to 1 with both ends included.
    return static_cast<double>(h & 0xFFFFu) / 32767.5 - 1.0;
}

// Smooth value noise: lattice values blended with a smoothstep.
double valueNoise(double x, double y)
{
    // Floor rather than a plain cast, because addBrushGrain passes negative coordinates: -0.25
    // must fall in cell -1 with fraction 0.75, where truncation would give cell 0 and fraction
    // -0.25.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<int>(fx);
    const auto iy = static_cast<int>(fy);
    // The curve is flat at 0 and 1, so neighbouring cells meet without a visible crease.
    const auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double sx = smooth(x - fx);
    const double sy = smooth(y - fy);
    const double top = latticeValue(ix, iy) + (latticeValue(ix + 1, iy) - latticeValue(ix, iy)) * sx;
    const double bottom = latticeValue(ix, iy + 1) + (latticeValue(ix + 1, iy + 1) - latticeValue(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

QColor blend(const QColor& a, const QColor& b, double share)
{
    const auto mix = [share](float x, float y) { return static_cast<float>(x + (y - x) * share); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

QRadialGradient litVolume(QPointF centre, double radius, const QColor& light, const QColor& base, const QColor& shadow)
{
    // The highlight lies about 0.53 of the radius from the centre, so it stays inside the circle.
    // For radius 100 it sits 35 left and 40 up, as y grows downwards.
    const QPointF highlight = centre + QPointF(-0.35 * radius, -0.4 * radius);
    QRadialGradient gradient(centre, radius, highlight);
    gradient.setColorAt(0.0, light);
    gradient.setColorAt(0.55, base);
    gradient.setColorAt(1.0, shadow);
    return gradient;
}

void paintGlow(QPainter& painter, QPointF centre, double radiusX, double radiusY, const QColor& colour)
{
    painter.save();
    painter.translate(centre);
    // A circle of radiusX is squashed into the ellipse, gradient included: radii 80 and 30 give a
    // factor of 0.375. radiusX must not be zero.
    painter.scale(1.0, radiusY / radiusX);
    QRadialGradient gradient(QPointF(0, 0), radiusX);
    QColor clear = colour;
    clear.setAlpha(0);
    gradient.setColorAt(0.0, colour);
    gradient.setColorAt(1.0, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(0, 0), radiusX, radiusX);
    painter.restore();
}

void paintShape(QPainter& painter, const QPainterPath& path, const QBrush& brush, const QColor& outline,
                double outlineWidth)
{
    painter.setBrush(brush);
    // Qt draws a pen of width 0 as a one-pixel line, so no outline needs NoPen. A wider stroke is
    // centred on the path, and half of it falls outside: width 10 adds 5 on each side.
    if (outlineWidth > 0) {
        painter.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawPath(path);
}

void addBrushGrain(QImage& image, double strength, int scale)
{
    // Strokes run at 30 degrees: long along the stroke, narrow across it.
    const double along = std::cos(0.52);
    const double across = std::sin(0.52);
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb requires an image with 32-bit pixels.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Turned into stroke coordinates, one noise cell is 7 by 1.6 pixels at scale 1 and 14
            // by 3.2 at scale 2, which keeps the strokes alike in both copies.
            const double u = (x * along + y * across) / (7.0 * scale);
            const double v = (y * along - x * across) / (1.6 * scale);
            // The weights add up to 1, so the grain stays within plus or minus strength.
            const double grain = strength * (0.7 * valueNoise(u, v) + 0.3 * valueNoise(u * 3.1, v * 2.3));
            // The shift is proportional, so black stays black. With grain 0.05, 200 becomes 210,
            // while 250 would pass 255 and is clamped.
            const auto shift = [grain](int channel) {
                return std::clamp(static_cast<int>(std::lround(channel * (1.0 + grain))), 0, 255);
            };
            // One grain value serves all three channels, so brightness varies rather than hue.
            // qRgb sets alpha to 255, which leaves the picture opaque.
            line[x] = qRgb(shift(qRed(line[x])), shift(qGreen(line[x])), shift(qBlue(line[x])));
        }
    }
}

QPainterPath ellipsePath(QPointF centre, double radiusX, double radiusY)
{
    QPainterPath path;
    path.addEllipse(centre, radiusX, radiusY);
    return path;
}

}  // namespace vex::media
