#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "rules/faces.h"

namespace vex::media {

inline constexpr int kPayTableWidth = 439;
inline constexpr int kPayTableHeight = 231;

// One printed line of the pay table: a run of count equal faces and what it pays.
struct PayLine {
    int count;
    int prize;
    bool operator==(const PayLine&) const = default;
};

// What the pay table prints for a class of faces, longest run first, read from the pay schedule.
std::vector<PayLine> payLines(FaceClass faceClass);

// The faces of a class, in face order, read from the faces table.
std::vector<Face> facesOf(FaceClass faceClass);

// The two pay-table pictures differ only in their ground, so a reader can tell them apart.
enum class PayTableCopy { Shown, Hidden };  // "PAY2.bmp", "PAY.bmp"

// A pay-table picture: 439 x 231, written as a 24-bit BMP.
QImage payTableImage(PayTableCopy copy);

}  // namespace vex::media
