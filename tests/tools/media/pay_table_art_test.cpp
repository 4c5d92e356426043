#include "pay_table_art.h"

#include <gtest/gtest.h>

#include <vector>

namespace vex::media {

// Found by GoogleTest through the type's namespace, so failures read "5 pays 250".
void PrintTo(const PayLine& line, std::ostream* os) { *os << line.count << " pays " << line.prize; }

namespace {

TEST(PayTablePicture, PrintsEveryPayingRunOfEachClassLongestFirst)
{
    struct Case {
        FaceClass faceClass;
        std::vector<PayLine> lines;
    };
    const Case cases[] = {
        {FaceClass::Low, {{5, 250}, {4, 100}, {3, 20}, {2, 10}}},
        // A High pair pays nothing, so the picture must not offer it.
        {FaceClass::High, {{5, 2500}, {4, 500}, {3, 50}}},
        {FaceClass::Wild, {{5, 10000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.faceClass));
        EXPECT_EQ(payLines(c.faceClass), c.lines);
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
