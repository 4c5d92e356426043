// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "machine/session_record.h"
#include "recorded_session.h"
#include "row_notation.h"

namespace vex {

// Feeds deposits and settled plays into a SessionRecord and checks what it derives from them: the
// meters, the return percentage, the latest plays and the running totals. The parameterised test
// replays a list of events, in order, into a fresh record for each case. The later tests use a
// shared twelve-play session or a short one built in place, because they check order and length as
// well as sums. The PrintTo overloads make a failed comparison show readable values.
void PrintTo(const SessionMeters& m, std::ostream* os)
{
    *os << "put in " << m.creditsPutIn << ", plays " << m.plays << ", played " << m.creditsPlayed << ", won "
        << m.creditsWon << ", biggest win " << m.biggestWin;
}

// GoogleTest calls this for each element when two lists of totals differ.
void PrintTo(const RunningTotal& t, std::ostream* os)
{
    *os << "{played " << t.creditsPlayed << ", won " << t.creditsWon << "}";
}

namespace {

using test::pricedPlay;

// Either a deposit or a play: when play is set, the deposit amount is ignored.
struct Event {
    std::int64_t deposit;  // credits put in, when no play is given
    std::optional<SettledPlay> play;
};

Event deposit(std::int64_t credits) { return {credits, std::nullopt}; }
// creditsBefore is the balance before the price of 10 is taken, so a win of 50 from 100 leaves 100
// - 10 + 50 = 140.
Event play(std::string_view row, std::int64_t win, std::int64_t creditsBefore)
{
    return {0, pricedPlay(row, win, creditsBefore)};
}

struct SessionCase {
    const char* name;
    std::vector<Event> events;
    SessionMeters meters;
    // Empty when no credits were played, which differs from 0.0, the return of plays that won
    // nothing.
    std::optional<double> returnPercent;
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class SessionMetersTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionMetersTest, MetersAddUpTheDepositsAndSettledPlays)
{
    SessionRecord record;
    for (const Event& event : GetParam().events) {
        if (event.play) {
            record.settled(*event.play);
        } else {
            record.deposited(event.deposit);
        }
    }
    EXPECT_EQ(record.meters(), GetParam().meters);
    const std::optional<double> percent = returnPercent(record.meters());
    // Must stop the test on a mismatch, since the comparison below reads both values once the
    // record gives one.
    ASSERT_EQ(percent.has_value(), GetParam().returnPercent.has_value());
    if (percent) {
        // The tolerance lets a case give two decimals: 20 won of 30 played is 66.666..., within
        // 0.005 of 66.67.
        EXPECT_NEAR(*percent, *GetParam().returnPercent, 0.005);
    }
}

// A balance below the price spins without paying (played 0): a play, yet no credits played.
const SettledPlay kUnpricedLoss{.faces = test::rowFromText("0 2 0 2 0"), .creditsBefore = 5, .creditsAfter = 5};

// The expected percentage is credits won over credits played, whatever was put in: 550 won on 20
// played gives 2750. In the last case the unpriced play raises plays to 2 while credits played
// stay at 10.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionMetersTest,
    ::testing::Values(
        SessionCase{"NothingYet", {}, {}, std::nullopt},
        SessionCase{"DepositsOnlyHaveNoReturn", {deposit(100), deposit(10000)}, {.creditsPutIn = 10100}, std::nullopt},
        SessionCase{"LossesReturnNothing",
                    {deposit(100), play("0 2 0 2 0", 0, 100), play("4 0 2 5 3", 0, 90)},
                    {.creditsPutIn = 100, .plays = 2, .creditsPlayed = 20},
                    0.0},
        SessionCase{"WinsOverCreditsPlayed",
                    {deposit(100), deposit(500), deposit(100), play("0 2 0 2 0", 0, 700), play("2 2 4 0 5", 10, 690),
                     play("3 3 3 5 4", 50, 690)},
                    {.creditsPutIn = 700, .plays = 3, .creditsPlayed = 30, .creditsWon = 60, .biggestWin = 50},
                    200.0},
        SessionCase{"ReturnKeepsItsFraction",
                    {deposit(100), play("0 0 2 3 4", 10, 100), play("0 2 0 2 0", 0, 100), play("2 2 4 0 5", 10, 90)},
                    {.creditsPutIn = 100, .plays = 3, .creditsPlayed = 30, .creditsWon = 20, .biggestWin = 10},
                    66.67},
        SessionCase{"BiggestWinIsNotTheLatest",
                    {deposit(200), play("1 4 4 4 0", 500, 200), play("3 3 3 5 4", 50, 690)},
                    {.creditsPutIn = 200, .plays = 2, .creditsPlayed = 20, .creditsWon = 550, .biggestWin = 500},
                    2750.0},
        SessionCase{"FiveWilds",
                    {deposit(100), play("1 1 1 1 1", 10000, 100)},
                    {.creditsPutIn = 100, .plays = 1, .creditsPlayed = 10, .creditsWon = 10000, .biggestWin = 10000},
                    100000.0},
        SessionCase{"UnpricedPlayCountsButPlaysNoCredits",
                    {deposit(100), play("0 2 0 2 0", 0, 100), Event{0, kUnpricedLoss}},
                    {.creditsPutIn = 100, .plays = 2, .creditsPlayed = 10},
                    0.0}),
    [](const ::testing::TestParamInfo<SessionCase>& row) { return row.param.name; });

struct Recalled {
    std::int64_t number;
    std::string_view row;
    std::int64_t creditsAfter;
};

// Of twelve plays the record recalls numbers 12 down to 3. A number is the play's place in the
// whole session, so it doesn't shift as older plays drop out.
TEST(SessionRecordTest, RecallsTheLastTenPlaysNewestFirst)
{
    const SessionRecord record = test::twelvePlaySession();
    const Recalled expected[] = {
        {12, "1 2 0 3 4", 680}, {11, "5 0 2 3 4", 680}, {10, "3 2 5 0 4", 690}, {9, "1 4 4 4 0", 700},
        {8, "2 3 0 4 5", 210},  {7, "0 0 2 3 4", 220},  {6, "4 0 2 5 3", 220},  {5, "5 5 5 0 2", 230},
        {4, "0 2 0 2 0", 220},  {3, "2 2 4 0 5", 230},
    };
    // A shorter list must end the test here, or the loop would index past its end.
    ASSERT_EQ(record.lastPlays().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].number);
        const RecalledPlay& recalled = record.lastPlays()[i];
        EXPECT_EQ(recalled.number, expected[i].number);
        EXPECT_EQ(recalled.play.faces, test::rowFromText(expected[i].row));
        EXPECT_EQ(recalled.play.creditsAfter, expected[i].creditsAfter);
    }
    // Plays 1 and 2 are no longer recalled but still count: 12 plays at 10 credits make 120
    // played, and the 600 won includes the 50 of play 2.
    EXPECT_EQ(
        record.meters(),
        (SessionMeters{.creditsPutIn = 200, .plays = 12, .creditsPlayed = 120, .creditsWon = 600, .biggestWin = 500}));
}

// Compares whole settlements, so win and balance before the play must survive too, not just the
// fields checked above.
TEST(SessionRecordTest, FewerThanTenPlaysAreAllRecalledWithTheWholeSettlement)
{
    SessionRecord record;
    record.deposited(100);
    const SettledPlay first = pricedPlay("3 3 3 5 4", 50, 100);
    const SettledPlay second = pricedPlay("0 2 0 2 0", 0, 140);
    record.settled(first);
    record.settled(second);
    EXPECT_EQ(record.lastPlays(), (std::deque<RecalledPlay>{{2, second}, {1, first}}));
}

// Runs oldest first, opposite to lastPlays, and isn't cut at ten: entry 8 is the ninth play, whose
// win of 500 lifts the total from 90 to 590.
TEST(SessionRecordTest, KeepsTheTotalsAfterEveryPlayFirstPlayFirst)
{
    const std::vector<RunningTotal> expected = {
        {10, 0},  {20, 50}, {30, 60},  {40, 60},   {50, 80},   {60, 80},
        {70, 90}, {80, 90}, {90, 590}, {100, 590}, {110, 590}, {120, 600},
    };
    EXPECT_EQ(test::twelvePlaySession().totalsAfterEachPlay(), expected);
    // No starting point of zero is kept before the first play.
    EXPECT_TRUE(SessionRecord().totalsAfterEachPlay().empty());
}

// Entries stay one per play, so the unpriced loss repeats {10, 50} instead of being skipped, and
// the two deposits add no entry.
TEST(SessionRecordTest, AnUnpricedPlayAddsAPointThatPlayedNothingMore)
{
    SessionRecord record;
    record.deposited(100);
    record.deposited(500);
    record.settled(pricedPlay("3 3 3 5 4", 50, 100));
    record.settled(kUnpricedLoss);
    EXPECT_EQ(record.totalsAfterEachPlay(), (std::vector<RunningTotal>{{10, 50}, {10, 50}}));
}

}  // namespace
}  // namespace vex
