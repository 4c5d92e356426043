// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QStyledItemDelegate>

#include "face_pictures.h"
#include "machine/session_record.h"

class QListWidgetItem;

namespace vex {

// Draws a recalled play's list item for the eye: its number, its five faces as the reels
// pictured them and its figures. The item's text stays the sentence a screen reader says.
class RecalledPlayDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kFaceSide = 32;  // in the view's own units, at any pixel ratio

    using QStyledItemDelegate::QStyledItemDelegate;

    // The faces every row is drawn with, scaled here once for all rows.
    void setFacePictures(const FacePictures& pictures, qreal devicePixelRatio);

    // Gives the item what the row draws of the play.
    static void describe(QListWidgetItem& item, const RecalledPlay& recalled);

    // Where a row's picture of reel 1..5 is drawn.
    static QRect faceRect(const QRect& row, const QFontMetrics& metrics, int reel);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    FacePictures faces_;
};

}  // namespace vex
