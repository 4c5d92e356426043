// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "rules/faces.h"

namespace vex::media {

inline constexpr int kPayTableWidth = 439;
inline constexpr int kPayTableHeight = 231;

// One row the pay-table picture prints: a run of equal faces of one class and its amount.
struct PayTableRow {
    FaceClass faceClass;
    int run;         // reels in the run
    QString amount;  // credits, as printed
    bool operator==(const PayTableRow&) const = default;
};

// Every row the picture prints: the pay lines, in their order.
std::vector<PayTableRow> payTableRows();

// The faces of a class, in face order, read from the faces table.
std::vector<Face> facesOf(FaceClass faceClass);

// The two pay-table pictures differ only in their ground, so a reader can tell them apart.
enum class PayTableCopy { Shown, Hidden };  // "PAY2.bmp", "PAY.bmp"

// A pay-table picture: 439 x 231 times scale, written as a 24-bit BMP.
QImage payTableImage(PayTableCopy copy, int scale);

}  // namespace vex::media
