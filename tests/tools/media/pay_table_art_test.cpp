// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "pay_table_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "rules/pay_schedule.h"

namespace vex::media {
namespace {
const char* nameOf(FaceClass faceClass)
{
    switch (faceClass) {
    case FaceClass::Low: return "Low";
    case FaceClass::High: return "High";
    case FaceClass::Wild: return "Wild";
    }
    return "?";
}
}  // namespace

// Found by GoogleTest through the type's namespace, so failures read "High 4 of a kind: 500".
void PrintTo(const PayTableRow& row, std::ostream* os)
{
    *os << nameOf(row.faceClass) << ' ' << row.run << " of a kind: " << row.amount.toStdString();
}

namespace {

TEST(PayTablePicture, PrintsEveryPayingRunOfEachClassLongestFirst)
{
    // Written from the pay schedule as players are told it. A High pair pays nothing, so the
    // picture must not offer it; a run of wilds pays only as five.
    const std::vector<PayTableRow> expected{
        {FaceClass::Wild, 5, "10000"}, {FaceClass::Low, 5, "250"}, {FaceClass::Low, 4, "100"},
        {FaceClass::Low, 3, "20"},     {FaceClass::Low, 2, "10"},  {FaceClass::High, 5, "2500"},
        {FaceClass::High, 4, "500"},   {FaceClass::High, 3, "50"},
    };
    EXPECT_EQ(payTableRows(), expected);
}

// The picture and the payout read one schedule; this holds them to each other for every face,
// so a column or a run length mixed up on the way to the picture shows.
TEST(PayTablePicture, PrintsExactlyTheRunsThatPayAndWhatThePlayIsPaid)
{
    const std::vector<PayTableRow> printed = payTableRows();
    for (Face face = 0; face < kFaceCount; ++face) {
        for (int run = 2; run <= kReelCount; ++run) {
            SCOPED_TRACE(testing::Message() << run << " of face " << face);
            const Payout paid = payoutFor({run, face});
            const auto row = std::find_if(printed.begin(), printed.end(), [&](const PayTableRow& r) {
                return r.faceClass == faceClass(face) && r.run == run;
            });
            if (paid.win == 0) {
                EXPECT_TRUE(row == printed.end()) << "printed, though it pays nothing";
            } else if (row == printed.end()) {
                ADD_FAILURE() << "pays " << paid.win << " but is not printed";
            } else {
                EXPECT_EQ(row->amount.toStdString(), std::to_string(paid.win));
            }
        }
    }
}

TEST(PayTablePicture, ShowsTheFacesOfEachClassInReelSlotOrder)
{
    // Face 0 sits in slot 6, so it comes last among the Low faces.
    EXPECT_EQ(facesOf(FaceClass::Low), (std::vector<Face>{2, 5, 0}));
    EXPECT_EQ(facesOf(FaceClass::High), (std::vector<Face>{3, 4}));
    EXPECT_EQ(facesOf(FaceClass::Wild), (std::vector<Face>{1}));
}

}  // namespace
}  // namespace vex::media
