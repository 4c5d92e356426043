// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "banner_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "paint_kit.h"

namespace vex::media {
namespace {

const QColor kRed(255, 36, 24);
const QColor kYellow(255, 222, 40);
const QColor kWhite(255, 255, 255);

// The window cuts the banner off 24 pixels before its right end, so everything is laid out
// about the middle of the part that shows.
constexpr double kShownWidth = kBannerWidth - 24;
constexpr double kMiddle = kShownWidth / 2;

// Text as an outline, scaled to fill box exactly, so the look does not hang on font metrics.
QPainterPath fittedText(const QString& text, const QFont& font, const QRectF& box)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    QTransform fit;
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / bounds.width(), box.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    return fit.map(path);
}

// Ramps between the few colours the banner uses, so that every anti-aliased edge finds a
// close entry and the picture needs no dithering.
QList<QRgb> bannerPalette()
{
    struct Ramp {
        QColor from;
        QColor to;
        int steps;
    };
    const Ramp ramps[] = {
        {Qt::black, kRed, 80},   {kRed, kYellow, 48}, {Qt::black, kYellow, 48},
        {Qt::black, kWhite, 64}, {kRed, kWhite, 16},
    };
    QList<QRgb> palette;
    for (const Ramp& ramp : ramps) {
        for (int step = 0; step < ramp.steps; ++step) {
            palette << blend(ramp.from, ramp.to, step / double(ramp.steps - 1)).rgb();
        }
    }
    return palette;
}

}  // namespace

QImage bannerImage(int scale)
{
    QImage canvas(kBannerWidth * scale, kBannerHeight * scale, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing);
        QFont heavy("Liberation Sans");
        heavy.setBold(true);
        heavy.setPixelSize(100);

        const QPainterPath title = fittedText("VEXHOLLOW", heavy, QRectF(kMiddle - 222, 20, 444, 96));
        paintGlow(p, QPointF(kMiddle, 66), 240, 62, blend(Qt::black, kRed, 0.35));
        QLinearGradient fill(QPointF(0, 20), QPointF(0, 116));
        fill.setColorAt(0.0, blend(kRed, kWhite, 0.35));
        fill.setColorAt(0.3, kRed);
        fill.setColorAt(1.0, blend(Qt::black, kRed, 0.55));
        p.setPen(QPen(kYellow, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(title);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(title);

        p.setPen(QPen(kYellow, 2.0));
        p.drawLine(QPointF(kMiddle - 210, 133), QPointF(kMiddle + 210, 133));
        QFont caps("Liberation Sans");
        caps.setBold(true);
        caps.setPixelSize(36);
        caps.setLetterSpacing(QFont::AbsoluteSpacing, 9);
        const QPainterPath subtitle = fittedText("SLOT MACHINE", caps, QRectF(kMiddle - 196, 145, 392, 34));
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPath(subtitle);
    }
    QImage banner = canvas.convertToFormat(QImage::Format_Indexed8, bannerPalette(), Qt::ThresholdDither);
    // The BMP writer copies whole scan lines; clear the padding bytes after each row, which is
    // no multiple of 4 pixels long, so that the file is the same on every run.
    for (int y = 0; y < banner.height(); ++y) {
        std::fill(banner.scanLine(y) + banner.width(), banner.scanLine(y) + banner.bytesPerLine(), uchar{0});
    }
    return banner;
}

}  // namespace vex::media
