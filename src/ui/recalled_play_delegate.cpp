// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "recalled_play_delegate.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QLocale>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "rules/faces.h"

namespace vex {

namespace {

// describe() stores these roles and paint() reads them back through the index, so both must keep
// to the same types: a QList<int> for the faces, qlonglong for the figures.
enum Role : int { kFacesRole = Qt::UserRole, kNumberRole, kWinRole, kCreditsAfterRole };

constexpr int kMargin = 4;
constexpr int kGap = 8;
constexpr int kFaceGap = 2;

// The figures' columns line up from row to row: each as wide as its widest likely text.
int numberWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(QStringLiteral("Play 00000")); }
int winWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(QStringLiteral("Won 00,000")); }
int creditsWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(QStringLiteral("000,000 credits")); }

// Both faceRect() and paint() start from this edge, so the faces and the columns after them move
// together.
int facesLeft(const QRect& row, const QFontMetrics& metrics)
{
    return row.left() + kMargin + numberWidth(metrics) + kGap;
}
// With five reels this is 5 * 32 + 4 * 2 = 168.
constexpr int kFacesWidth = kReelCount * RecalledPlayDelegate::kFaceSide + (kReelCount - 1) * kFaceGap;

QString numberText(const QModelIndex& index)
{
    return "Play " + QLocale().toString(index.data(kNumberRole).toLongLong());
}

// A play without a win gives no text, but its column keeps its width, so the credits stay in line.
QString winText(const QModelIndex& index)
{
    const qlonglong win = index.data(kWinRole).toLongLong();
    return win > 0 ? "Won " + QLocale().toString(win) : QString();
}

QString creditsText(const QModelIndex& index)
{
    return QLocale().toString(index.data(kCreditsAfterRole).toLongLong()) + " credits";
}

}  // namespace

void RecalledPlayDelegate::setFacePictures(const FacePictures& pictures, qreal devicePixelRatio)
{
    // Scaled to device pixels and then marked with the ratio, each face still covers 32 units: at
    // a ratio of 1.5 it is 48 pixels wide. A change of ratio needs a new call.
    const int side = qRound(kFaceSide * devicePixelRatio);
    for (std::size_t face = 0; face < pictures.size(); ++face) {
        faces_[face] = pictures[face].scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        faces_[face].setDevicePixelRatio(devicePixelRatio);
    }
}

void RecalledPlayDelegate::describe(QListWidgetItem& item, const RecalledPlay& recalled)
{
    QList<int> faces;
    // Each face is kept as its number, which paint() uses as an index into faces_.
    for (const Face face : recalled.play.faces) {
        faces.append(face);
    }
    item.setData(kFacesRole, QVariant::fromValue(faces));
    item.setData(kNumberRole, QVariant::fromValue<qlonglong>(recalled.number));
    item.setData(kWinRole, QVariant::fromValue<qlonglong>(recalled.play.win));
    item.setData(kCreditsAfterRole, QVariant::fromValue<qlonglong>(recalled.play.creditsAfter));
}

QRect RecalledPlayDelegate::faceRect(const QRect& row, const QFontMetrics& metrics, int reel)
{
    // Centred in height: a row 40 high leaves 4 above and below the face.
    const int top = row.top() + (row.height() - kFaceSide) / 2;
    // Reels count from 1, so reel 3 starts 2 * (32 + 2) = 68 to the right of the first.
    return {facesLeft(row, metrics) + (reel - 1) * (kFaceSide + kFaceGap), top, kFaceSide, kFaceSide};
}

void RecalledPlayDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    // The panel alone, in the style's colours for a current or selected row; the sentence is the
    // screen reader's, not drawn.
    panel.text.clear();
    QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, option.widget);

    // The view goes on using this painter for other rows, so the pen set below must not outlast
    // this one.
    painter->save();
    const QList<int> faces = index.data(kFacesRole).value<QList<int>>();
    for (int reel = 1; reel <= static_cast<int>(faces.size()); ++reel) {
        const QPixmap& picture = faces_[static_cast<std::size_t>(faces[reel - 1])];
        painter->drawPixmap(faceRect(option.rect, option.fontMetrics, reel).topLeft(), picture);
    }
    // Text on a selected row takes the colour that goes with the highlight the panel was filled
    // with.
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics& metrics = option.fontMetrics;
    QRect column(option.rect.left() + kMargin, option.rect.top(), numberWidth(metrics), option.rect.height());
    painter->drawText(column, Qt::AlignLeft | Qt::AlignVCenter, numberText(index));
    column.moveLeft(facesLeft(option.rect, metrics) + kFacesWidth + kGap);
    column.setWidth(winWidth(metrics));
    painter->drawText(column, Qt::AlignLeft | Qt::AlignVCenter, winText(index));
    // QRect::right() is left + width - 1, hence the 1 before the gap: a column at 250, 70 wide,
    // ends at 319 and the next starts at 328.
    column.moveLeft(column.right() + 1 + kGap);
    column.setWidth(creditsWidth(metrics));
    painter->drawText(column, Qt::AlignRight | Qt::AlignVCenter, creditsText(index));
    painter->restore();
}

QSize RecalledPlayDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QFontMetrics& metrics = option.fontMetrics;
    // The same columns and gaps as paint() lays out, in the same order; a change to one must be
    // made in the other, or the last column no longer fits the row.
    const int width = kMargin + numberWidth(metrics) + kGap + kFacesWidth + kGap + winWidth(metrics) + kGap +
                      creditsWidth(metrics) + kMargin;
    // The taller of face and text sets the height: with text 18 high, 32 + 2 * 4 = 40.
    return {width, std::max(kFaceSide, metrics.height()) + 2 * kMargin};
}

}  // namespace vex
