// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The row notation the other tests are written in, against the game's own draw: a row read
// back through drawFace is the row, by the shortest way to each face.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "replay_generator.h"
#include "replayed_rows.h"
#include "row_notation.h"
#include "rules/draw.h"

namespace vex::test {
namespace {

struct RowDraws {
    const char* row;
    std::array<std::size_t, 5> valuesTaken;  // per reel
};

void PrintTo(const RowDraws& c, std::ostream* os) { *os << '"' << c.row << '"'; }

class RowNotation : public ::testing::TestWithParam<RowDraws> {};

TEST_P(RowNotation, DrawsForARowMakeTheDrawShowItReelByReel)
{
    const RowDraws& c = GetParam();
    ReplayGenerator next(drawsFor(c.row));
    const Row expected = rowFromText(c.row);
    for (std::size_t reel = 0; reel < expected.size(); ++reel) {
        SCOPED_TRACE("reel " + std::to_string(reel + 1));
        const std::size_t before = next.taken();
        EXPECT_EQ(drawFace(next), expected[reel]);
        EXPECT_EQ(next.taken() - before, c.valuesTaken[reel]);
    }
    EXPECT_EQ(next.left(), 0u);
}

// Low faces at once, High faces in two values, the wild in three.
INSTANTIATE_TEST_SUITE_P(EveryFace, RowNotation,
                         ::testing::Values(RowDraws{"0 1 2 3 4", {1, 3, 1, 2, 2}},
                                           RowDraws{"5 4 3 2 1", {1, 2, 2, 1, 3}},
                                           RowDraws{"1 1 1 1 1", {3, 3, 3, 3, 3}}),
                         [](const ::testing::TestParamInfo<RowDraws>& row) { return rowTestName(row.param.row); });

TEST(RowNotation, AnythingButFiveFacesIsRefused)
{
    for (const char* text : {"", "1 1 4 0", "1 1 4 0 2 3", "1 1 4 0 6", "1 1 -1 0 2", "1 1 x 0 2"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(rowFromText(text), std::invalid_argument);
    }
}

TEST(ReplayedRows, DrawsTheRowsInTurnThenFromTheFirstAgainAndFromTheStartWhenSeeded)
{
    ReplayedRows random({"0 2 5 0 2", "3 4 1 5 0"});
    const auto play = [&random] {
        auto next = [&random] { return random.next(); };
        std::vector<Face> row;
        for (int reel = 0; reel < 5; ++reel) {
            row.push_back(drawFace(next));
        }
        return row;
    };
    EXPECT_EQ(play(), (std::vector<Face>{0, 2, 5, 0, 2}));
    EXPECT_EQ(play(), (std::vector<Face>{3, 4, 1, 5, 0}));
    EXPECT_EQ(play(), (std::vector<Face>{0, 2, 5, 0, 2}));
    random.seed(1.0);
    EXPECT_EQ(play(), (std::vector<Face>{0, 2, 5, 0, 2}));
    EXPECT_EQ(play(), (std::vector<Face>{3, 4, 1, 5, 0}));
}

}  // namespace
}  // namespace vex::test
