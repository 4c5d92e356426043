// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "pay_table_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "face_art.h"
#include "rules/pay_schedule.h"

namespace vex::media {
namespace {

// Layout sizes are in pixels at scale 1; payTableImage scales its painter once, and the drawing
// helpers work in these units. It paints the ground, then the heading, then three columns whose
// faces and prizes come from the kFaces and kPayLines tables through facesOf and rowsOf. The
// heading band pushes the columns down to y = 36.
constexpr int kHeadingHeight = 32;
constexpr int kLineHeight = 22;

struct Column {
    FaceClass faceClass;
    QRectF box;
    int thumbnail;  // pixels
};

// The size is in pixels, not points, so the text does not depend on the screen's resolution
// setting and grows only with the painter's scale.
QFont boldFont(int pixels)
{
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

// The dark copy, one unit down and right, must be drawn first so the coloured text covers all but
// its edge. The pen is left in the text colour.
void drawEngraved(QPainter& p, const QRectF& box, int flags, const QString& text, const QColor& colour)
{
    p.setPen(QColor(40, 40, 40));
    p.drawText(box.translated(1, 1), flags, text);
    p.setPen(colour);
    p.drawText(box, flags, text);
}

// The face painted at the picture's own scale, so a larger copy gets sharper thumbnails too.
void drawThumbnail(QPainter& p, Face face, const QRectF& box, int scale)
{
    // The painter is scaled as well, so the reduction is the same for each copy: a box of 40 takes
    // 125 pixels down to 40 at scale 1, and 250 down to 80 at scale 2.
    p.drawImage(box, faceImage(face, scale));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    // Without this, drawRect would fill the face with the brush drawPanel left behind.
    p.setBrush(Qt::NoBrush);
    // Moving the frame out by half its line width puts the whole line just outside the face.
    p.drawRect(box.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void drawPanel(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    // Nearly transparent black darkens the panel but lets the ground's gradient show through.
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(box, 6, 6);
}

std::vector<PayTableRow> rowsOf(FaceClass faceClass)
{
    // payTableRows builds a new list on each call, so erasing from it affects nobody else, and the
    // remaining rows keep their order.
    std::vector<PayTableRow> rows = payTableRows();
    std::erase_if(rows, [&](const PayTableRow& row) { return row.faceClass != faceClass; });
    return rows;
}

// The faces of the class side by side, then one line per paying run length.
void drawColumn(QPainter& p, const Column& column, int scale)
{
    drawPanel(p, column.box);
    const std::vector<Face> faces = facesOf(column.faceClass);
    // There is one gap fewer than faces, hence the last 4 taken off: three faces of 40 take 3 * 44
    // - 4 = 128, which is then centred in the box.
    const double rowWidth = static_cast<double>(faces.size()) * (column.thumbnail + 4) - 4;
    double x = column.box.center().x() - rowWidth / 2;
    for (const Face face : faces) {
        drawThumbnail(p, face, QRectF(x, column.box.top() + 10, column.thumbnail, column.thumbnail), scale);
        x += column.thumbnail + 4;
    }
    p.setFont(boldFont(13));
    // The thumbnails end at top + 10 + thumbnail, so the first line starts 12 below them.
    double y = column.box.top() + 22 + column.thumbnail;
    for (const PayTableRow& row : rowsOf(column.faceClass)) {
        const QRectF line(column.box.left() + 8, y, column.box.width() - 16, kLineHeight);
        drawEngraved(p, line, Qt::AlignLeft | Qt::AlignVCenter, QString("%1 of a kind").arg(row.run), Qt::white);
        drawEngraved(p, line, Qt::AlignRight | Qt::AlignVCenter, row.amount, QColor(255, 230, 80));
        y += kLineHeight;
    }
}

// The wild: its face, what it does, and the row of wilds with their prize.
void drawWildColumn(QPainter& p, const QRectF& box, int scale)
{
    drawPanel(p, box);
    // The faces table must hold at least one wild, since front() of an empty list is undefined.
    const Face wild = facesOf(FaceClass::Wild).front();
    drawThumbnail(p, wild, QRectF(box.left() + 7, box.top() + 10, 60, 60), scale);
    p.setFont(boldFont(12));
    drawEngraved(p, QRectF(box.left() + 72, box.top() + 10, box.width() - 74, 60),
                 Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, "Substitutes for all Symbols", Qt::white);
    double y = box.top() + 92;
    for (const PayTableRow& row : rowsOf(FaceClass::Wild)) {
        const double size = 24;
        // A run of five takes 5 * 27 - 3 = 132, leaving 9 on each side of a box 150 wide.
        const double rowWidth = row.run * (size + 3) - 3;
        double x = box.center().x() - rowWidth / 2;
        for (int i = 0; i < row.run; ++i) {
            drawThumbnail(p, wild, QRectF(x, y, size, size), scale);
            x += size + 3;
        }
        p.setFont(boldFont(28));
        drawEngraved(p, QRectF(box.left(), y + size + 8, box.width(), 34), Qt::AlignCenter, row.amount,
                     QColor(255, 230, 80));
        y += size + 36;
    }
}

}  // namespace

std::vector<PayTableRow> payTableRows()
{
    std::vector<PayTableRow> rows;
    for (const PayLine& line : kPayLines) {
        // Amounts are taken from the pay lines, so a changed prize reaches the picture without an
        // edit here.
        rows.push_back({line.faceClass, line.runLength, QString::number(line.prize)});
    }
    return rows;
}

std::vector<Face> facesOf(FaceClass faceClass)
{
    std::vector<Face> faces;
    for (const FaceInfo& info : kFaces) {
        if (info.faceClass == faceClass) {
            faces.push_back(info.face);
        }
    }
    // Sorting by slot makes the order independent of how kFaces is arranged.
    std::sort(faces.begin(), faces.end(), [](Face a, Face b) { return slotOf(a) < slotOf(b); });
    return faces;
}

QImage payTableImage(PayTableCopy copy, int scale)
{
    // A new QImage holds undefined pixels; the gradient fill below covers the whole canvas before
    // anything else is drawn.
    QImage canvas(kPayTableWidth * scale, kPayTableHeight * scale, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the canvas is returned.
        QPainter p(&canvas);
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The gradient runs 25 either side of this grey: 175 down to 125 for Shown, 153 down to
        // 103 for Hidden.
        const int ground = copy == PayTableCopy::Shown ? 150 : 128;
        QLinearGradient shade(QPointF(0, 0), QPointF(0, kPayTableHeight));
        shade.setColorAt(0.0, QColor(ground + 25, ground + 25, ground + 25));
        shade.setColorAt(1.0, QColor(ground - 25, ground - 25, ground - 25));
        p.fillRect(QRect(0, 0, kPayTableWidth, kPayTableHeight), shade);
        // Light lines at the top and left and dark ones at the bottom and right make the board
        // look raised. Each is 2 wide and centred 1 inside the edge, so none is cut off.
        p.setPen(QPen(QColor(220, 220, 220), 2));
        p.drawLine(1, 1, kPayTableWidth - 1, 1);
        p.drawLine(1, 1, 1, kPayTableHeight - 1);
        p.setPen(QPen(QColor(50, 50, 50), 2));
        p.drawLine(kPayTableWidth - 1, 1, kPayTableWidth - 1, kPayTableHeight - 1);
        p.drawLine(1, kPayTableHeight - 1, kPayTableWidth - 1, kPayTableHeight - 1);

        p.setFont(boldFont(24));
        drawEngraved(p, QRectF(0, 2, kPayTableWidth, kHeadingHeight), Qt::AlignCenter, "PayTable", QColor(255, 40, 30));

        const double top = kHeadingHeight + 4;
        // This comes to 231 - 36 - 8 = 187. The columns below span 6 to 156, 162 to 296 and 302 to
        // 433, with gaps and side margins of 6.
        const double height = kPayTableHeight - top - 8;
        drawWildColumn(p, QRectF(6, top, 150, height), scale);
        drawColumn(p, {FaceClass::Low, QRectF(162, top, 134, height), 40}, scale);
        drawColumn(p, {FaceClass::High, QRectF(302, top, 131, height), 40}, scale);
    }
    return canvas;
}

}  // namespace vex::media
