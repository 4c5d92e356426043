// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>

// Small painting helpers shared by the pictures: lit volumes, soft glows and outlines.
namespace vex::media {

// A colour between a and b; share 0 gives a, 1 gives b.
QColor blend(const QColor& a, const QColor& b, double share);

// A round volume lit from the upper left: light at the highlight, base in the middle and
// shadow at the rim of a circle of the given radius about centre.
QRadialGradient litVolume(QPointF centre, double radius, const QColor& light, const QColor& base, const QColor& shadow);

// A soft spot that fades from colour at its centre to transparent at radius.
void paintGlow(QPainter& painter, QPointF centre, double radiusX, double radiusY, const QColor& colour);

// Fills path with brush and strokes it with a pen of the given colour and width.
void paintShape(QPainter& painter, const QPainterPath& path, const QBrush& brush, const QColor& outline,
                double outlineWidth);

// An ellipse as a path, for combining and clipping.
QPainterPath ellipsePath(QPointF centre, double radiusX, double radiusY);

// Lays a faint grain of slanted brush strokes over the picture, so flat gradients read as paint.
// The strokes are as wide as at scale 1 on a picture drawn at `scale` times its size.
void addBrushGrain(QImage& image, double strength, int scale);

}  // namespace vex::media
