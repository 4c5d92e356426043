// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "icon_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "face_art.h"
#include "paint_kit.h"

namespace vex::media {
namespace {

constexpr int kDrawnSize = 256;  // the icon is drawn once at this size and scaled down

QImage drawnIcon()
{
    QImage canvas(kDrawnSize, kDrawnSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    QPainterPath cabinet;
    cabinet.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    QLinearGradient body(QPointF(0, 8), QPointF(0, 248));
    body.setColorAt(0.0, QColor(230, 40, 30));
    body.setColorAt(1.0, QColor(90, 0, 0));
    paintShape(p, cabinet, body, QColor(255, 215, 60), 10);
    paintGlow(p, QPointF(90, 50), 80, 30, QColor(255, 255, 255, 90));

    // Three reel windows showing the wild between two other faces.
    const Face shown[] = {5, kWild, 0};
    for (int reel = 0; reel < 3; ++reel) {
        const QRectF window(28 + reel * 68, 78, 64, 100);
        QPainterPath frame;
        frame.addRoundedRect(window, 8, 8);
        paintShape(p, frame, Qt::black, QColor(40, 0, 0), 4);
        p.save();
        p.setClipPath(frame);
        p.drawImage(QRectF(window.left() - 18, window.top(), 100, 100), faceImage(shown[reel], 1));
        QLinearGradient curve(window.topLeft(), window.bottomLeft());
        curve.setColorAt(0.0, QColor(0, 0, 0, 150));
        curve.setColorAt(0.25, QColor(0, 0, 0, 0));
        curve.setColorAt(0.75, QColor(0, 0, 0, 0));
        curve.setColorAt(1.0, QColor(0, 0, 0, 150));
        p.fillRect(window, curve);
        p.restore();
    }
    return canvas;
}

// The icon without its premultiplied alpha, pixel by pixel through Qt's inline formula: the
// library's own conversion picks a routine for the processor's vector units, and those round
// some half-way values differently, while the icon's bytes must be the same on every machine.
QImage unpremultiplied(const QImage& premultiplied)
{
    QImage image(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::transform(from, from + image.width(), to, [](QRgb pixel) { return qUnpremultiply(pixel); });
    }
    return image;
}

}  // namespace

QImage iconImage(int size)
{
    const QImage icon = drawnIcon();
    if (size == kDrawnSize) {
        return unpremultiplied(icon);
    }
    return unpremultiplied(icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace vex::media
