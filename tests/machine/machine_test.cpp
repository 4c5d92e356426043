// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "paying_rows.h"
#include "play_fakes.h"
#include "row_notation.h"

namespace vex::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Calls = std::vector<std::string>;

// The left side is taken by value, so a chain such as kPressOpening + Calls{...} + spin(...) grows
// a copy and leaves the shared constant unchanged.
Calls operator+(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What every press of "PRESS TO PLAY" does first, with or without money.
const Calls kPressOpening{"hide pay table", "hide $1",  "hide $2",   "hide $5",         "hide $10",
                          "hide $20",       "hide $50", "hide $100", "show price panel"};

// Face 0 sits in slot 6, every other face in the slot of its own number.
constexpr std::array<int, kFaceCount> kSlotOfFace{6, 1, 2, 3, 4, 5};

// The spin of these reels: each reel steps through its six slots, a snap after every frame,
// then draws its face and shows it, before the next reel begins.
Calls spin(std::string_view reels)
{
    // Hidden again at the start of the spin, so a paid press logs this call twice: once in
    // kPressOpening and once here.
    Calls calls{"hide pay table"};
    int reel = 1;
    for (const Face face : rowFromText(reels)) {
        for (int slot = 1; slot <= 6; ++slot) {
            calls.push_back("reel " + std::to_string(reel) + " slot " + std::to_string(slot));
            calls.push_back("cue snap.wav");
        }
        // Adds one "draw" for each random value the face uses up. The number differs between
        // faces, so it is taken from the same sixths that are fed to the fake random source.
        calls.insert(calls.end(), sixthsFor(face).size(), "draw");
        // The drawn face is shown by moving the reel to that face's slot, with no snap after it.
        // Face 3 ends on slot 3, while face 0 ends on slot 6 and so repeats the text of the last
        // spinning frame.
        calls.push_back("reel " + std::to_string(reel) + " slot " +
                        std::to_string(kSlotOfFace[static_cast<std::size_t>(face)]));
        ++reel;
    }
    return calls;
}

// The counters, then the settled play told once.
Calls settlement(const std::string& credits, const std::string& win, const std::string& hiScore)
{
    // The order matters, because callers compare the whole log element by element. The blanks
    // before WIN belong to the counter's text, and the blank after each colon is the sign place of
    // a number that is not negative.
    return {"Credit = CREDITS: " + credits, "Win =         WIN: " + win, "HiScore = HISCORE: " + hiScore,
            "play settled"};
}

// Starts each test inside a running game with an empty log, so an expected call list begins with
// the test's own first action and not with the high score and seed calls of the start.
class PlayCycle : public MachineTest {
protected:
    void SetUp() override
    {
        machine.startRun();
        log.clear();
    }

    // Leaves the balance at `credits` by one "$1" and plays that win nothing.
    void bringBalanceTo(std::int64_t credits)
    {
        deposit("$1");
        // Each losing play takes 10, so the balance falls from 100 in steps of 10: 100 needs no
        // play, 20 needs eight and 10 needs nine. A target that is not a multiple of 10 is stepped
        // over and caught by the assertion below. The high score is 90 afterwards if at least one
        // play was made.
        while (machine.state().credits > credits) {
            play(kLosingRow);
        }
        ASSERT_EQ(machine.state().credits, credits);
        log.clear();
    }
};

// Uses MachineTest directly because PlayCycle would already have started the run and cleared the
// calls checked here.
TEST_F(MachineTest, StartOfRunReadsAndShowsTheHighScoreThenSeeds)
{
    writeHighScoreFile(" 250 \r\n");
    machine.startRun();

    EXPECT_THAT(log.whats(), ElementsAre("HiScore = HISCORE: 250", "seed"));
    // An assertion, not an expectation, since back() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(random.seeds().size(), 1u);
    EXPECT_GE(random.seeds().back(), 0.0);
    EXPECT_LT(random.seeds().back(), 10000.0);
    EXPECT_EQ(machine.state().highScore, 250);
    EXPECT_FALSE(machine.state().moneyIn);
    EXPECT_EQ(machine.state().credits, 0);
    EXPECT_EQ(highScoreFileBytes(), " 250 \r\n") << "the load only reads the file";
}

TEST_F(PlayCycle, AWinningPlayRunsEveryStepInOrder)
{
    deposit("$1");
    EXPECT_THAT(log.whats(), ElementsAre("Credit = CREDITS: 100"));
    // Drops the deposit's counter call, so the list below starts at the press.
    log.clear();

    play(kLowPairRow);

    // 100 is charged to 90, and the low pair's 10 brings it back to 100. The high score still
    // reads 90, as it is compared with the charged balance before the win is added.
    const Calls expected = kPressOpening + Calls{"Credit = CREDITS: 90"} + spin(kLowPairRow) + Calls{"cue Ahh.wav"} +
                           settlement("100", "10", "90");
    EXPECT_THAT(log.whats(), ElementsAreArray(expected));
    // Log entries carry the machine's state at the moment of the call, which lets the test place
    // the charge between two calls: 100 at the price panel, 90 at the credit counter.
    EXPECT_EQ(log.first("show price panel").credits, 100) << "charged only after the price panel";
    EXPECT_EQ(log.first("Credit = CREDITS: 90").credits, 90);
    EXPECT_EQ(machine.state().win, 0) << "Win is cleared after the settlement";
}

TEST_F(PlayCycle, APlayThatLeavesZeroCreditsEndsTheProgramAfterItsSettlement)
{
    bringBalanceTo(10);

    play(kLosingRow);

    // With less than 10 left after the charge the credit counter waits for the settlement.
    const Calls expected = kPressOpening + spin(kLosingRow) + settlement("0", "0", "90") + Calls{"end program"};
    EXPECT_THAT(log.whats(), ElementsAreArray(expected));
    // The charge is already taken when the first reel moves, although no counter has shown it yet.
    EXPECT_EQ(log.first("reel 1 slot 1").credits, 0);
}

struct WinCueCase {
    const char* name;
    std::string reels;
    const char* cue;
    std::int64_t win;
};

void PrintTo(const WinCueCase& c, std::ostream* os) { *os << c.name; }

// Inherits the started run and empty log of PlayCycle and adds the row as a parameter.
class WinCue : public PlayCycle, public ::testing::WithParamInterface<WinCueCase> {};

TEST_P(WinCue, EachKindPlaysItsCueAndPaysAtTheSettlement)
{
    const WinCueCase& c = GetParam();
    deposit("$1");
    play(c.reels);

    const std::string cue = std::string("cue ") + c.cue;
    // The cue sounds after the reels stop but before the settlement, so the win in the state is
    // still 0 at that moment.
    EXPECT_EQ(log.first(cue).win, 0) << "the win is the settlement's";
    EXPECT_EQ(view.shown(Counter::Win), "        WIN: " + std::to_string(c.win));
    EXPECT_EQ(machine.state().credits, 90 + c.win);
    // The counter keeps showing the last win while the state's value is cleared, so the two are
    // checked separately.
    EXPECT_EQ(machine.state().win, 0);
}

// The cue follows the number of a kind, but the prize depends on more than that: a low three pays
// 20 here, while three of face 3 pays 50 in the test below.
INSTANTIATE_TEST_SUITE_P(KindProcedures, WinCue,
                         ::testing::Values(WinCueCase{"TWOOFKIND", kLowPairRow, "Ahh.wav", 10},
                                           WinCueCase{"THREEOFKIND", kLowThreeRow, "3KINDS.wav", 20},
                                           WinCueCase{"FOUROFKIND", kHighFourRow, "4KINDS.wav", 500},
                                           WinCueCase{"FIVEOFKIND", kFiveWildsRow, "5KINDS.wav", 10000}),
                         [](const ::testing::TestParamInfo<WinCueCase>& row) { return row.param.name; });

// Every play is told once, after its settlement, with what it came to: written out by hand.
TEST_F(PlayCycle, EachPlayIsToldOnceSettledWithWhatItCameTo)
{
    writeHighScoreFile("95");
    // SetUp has already started a run without a file, so the run is started again to load the 95
    // just written.
    machine.startRun();
    deposit("$1");
    deposit("$1");
    play("0 0 2 0 0");  // a pair of face 0: 200 - 10 + 10
    play("3 1 1 0 2");  // three of face 3, the wilds standing in: 200 - 10 + 50
    play("1 1 1 1 1");  // five wilds: 240 - 10 + 10000
    play("2 5 5 5 5");  // a run of one

    // Each row holds the faces, the run's length and face, the price, the win, the balance before
    // and after, and the high score. The high score follows the charged balance: 190, still 190,
    // then 230 and not 10230, and 10220 only once the big win has been carried into the next play.
    // In the last play the four 5s win nothing, because the run is {1, 2}: it stops after the
    // first reel's 2.
    const std::vector<SettledPlay> expected{
        {{0, 0, 2, 0, 0}, {2, 0}, 10, 10, 200, 200, 190},
        {{3, 1, 1, 0, 2}, {3, 3}, 10, 50, 200, 240, 190},
        {{1, 1, 1, 1, 1}, {5, 1}, 10, 10000, 240, 10230, 230},
        {{2, 5, 5, 5, 5}, {1, 2}, 10, 0, 10230, 10220, 10220},
    };
    EXPECT_EQ(view.settled, expected);
}

// Zero credits alone do not end the program: without money in, a press stops after its opening
// calls. Contrast the play that spends the last 10 credits, which does log "end program".
TEST_F(PlayCycle, PressBeforeAnyDepositStallsTheMachine)
{
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        machine.pressPlay();
        EXPECT_THAT(log.whats(), ElementsAreArray(kPressOpening)) << "no charge, no counter, no reel";
        // Cleared so that each press is compared on its own, which shows that repeating it builds
        // up no state.
        log.clear();
    }
    EXPECT_EQ(machine.state().credits, 0);
    EXPECT_FALSE(machine.state().moneyIn);
    EXPECT_EQ(view.shown(Counter::Credit), std::nullopt);
    EXPECT_EQ(view.shown(Counter::Win), std::nullopt);
}

TEST_F(PlayCycle, BeforeAnyDepositOnlyTheHighScoreCounterIsWritten)
{
    // An empty optional means the counter was never written, as opposed to written with a zero.
    EXPECT_EQ(view.shown(Counter::Credit), std::nullopt) << "the layout's \"CREDITS: 0\" stays";
    EXPECT_EQ(view.shown(Counter::Win), std::nullopt);
    EXPECT_EQ(view.shown(Counter::HiScore), "HISCORE: 0");
    EXPECT_FALSE(machine.state().moneyIn);
}

struct Deposits {
    const char* name;
    // Clicks run in the listed order, and a caption with a count above 1 is clicked that many
    // times in a row.
    std::vector<std::pair<const char*, int>> clicks;  // caption, how many times
    const char* creditCounter;
};

void PrintTo(const Deposits& c, std::ostream* os) { *os << c.name; }

class DepositCounter : public PlayCycle, public ::testing::WithParamInterface<Deposits> {};

// Only the text after the last click is compared, so each row proves the sum and its number
// format, not the steps between.
TEST_P(DepositCounter, EveryClickAddsItsAmountAndRewritesTheCreditCounter)
{
    for (const auto& [caption, times] : GetParam().clicks) {
        deposit(caption, times);
    }
    EXPECT_EQ(view.shown(Counter::Credit), GetParam().creditCounter);
    EXPECT_TRUE(machine.state().moneyIn);
}

// One dollar is 100 credits, so one click on each button gives 188 dollars, or 18800. A thousand
// clicks on "$100" reach 10000000, which the counter writes in exponent form as 1E+07. One more
// dollar makes 10000100, and the added 100 still shows as 1.00001E+07.
INSTANTIATE_TEST_SUITE_P(
    Deposits, DepositCounter,
    ::testing::Values(Deposits{"OneDollar", {{"$1", 1}}, "CREDITS: 100"},
                      Deposits{"CheckingAndUncheckingBothCount", {{"$5", 2}}, "CREDITS: 1000"},
                      Deposits{"EachButtonOnce",
                               {{"$1", 1}, {"$2", 1}, {"$5", 1}, {"$10", 1}, {"$20", 1}, {"$50", 1}, {"$100", 1}},
                               "CREDITS: 18800"},
                      Deposits{"AThousandHundreds", {{"$100", 1000}}, "CREDITS: 1E+07"},
                      Deposits{"OneMoreDollarPastTenMillion", {{"$100", 1000}, {"$1", 1}}, "CREDITS: 1.00001E+07"}),
    [](const ::testing::TestParamInfo<Deposits>& row) { return row.param.name; });

struct PressCase {
    const char* name;
    std::int64_t creditsBefore;
    std::string reels;
    // Empty when the charge leaves less than 10 credits, since the counter then waits for the
    // settlement.
    std::optional<std::string> creditCounterDuringSpin;  // nothing: not rewritten by the charge
    const char* creditCounterAfter;
    const char* winCounterAfter;
    bool ends;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class Press : public PlayCycle, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Press, ChargesShowsAndSettles)
{
    const PressCase& c = GetParam();
    bringBalanceTo(c.creditsBefore);

    play(c.reels);

    // One vector is kept for all the searches below, so their iterators can be compared with each
    // other.
    const Calls calls = log.whats();
    const auto spinStart = std::ranges::find(calls, "reel 1 slot 1");
    ASSERT_NE(spinStart, calls.end());
    // The search stops at the first reel frame, so the settlement's own credit write is not
    // mistaken for the charge's. Finding nothing returns spinStart, an element that exists, so
    // reading it in the failure message is valid.
    const auto creditWrite = std::ranges::find_if(
        calls.begin(), spinStart, [](const std::string& call) { return call.starts_with("Credit = "); });
    if (c.creditCounterDuringSpin) {
        ASSERT_NE(creditWrite, spinStart);
        EXPECT_EQ(*creditWrite, "Credit = " + *c.creditCounterDuringSpin);
    } else {
        EXPECT_EQ(creditWrite, spinStart) << "rewritten as " << *creditWrite;
    }
    EXPECT_EQ(view.shown(Counter::Credit), c.creditCounterAfter);
    EXPECT_EQ(view.shown(Counter::Win), c.winCounterAfter);
    // The end is looked for at the back of the log, so it must also come after the settlement.
    EXPECT_EQ(calls.back() == "end program", c.ends);
}

// The rows surround the limit of 10 left after the charge. From 20 exactly 10 remain and the
// counter is rewritten; from 10 nothing remains and it is not. Whether the game ends is decided
// after the win: 10 - 10 + 20 leaves 20, so play goes on.
INSTANTIATE_TEST_SUITE_P(
    Balances, Press,
    ::testing::Values(
        PressCase{"HundredNoWin", 100, kLosingRow, "CREDITS: 90", "CREDITS: 90", "        WIN: 0", false},
        PressCase{"HundredWinsTwenty", 100, kLowThreeRow, "CREDITS: 90", "CREDITS: 110", "        WIN: 20", false},
        PressCase{"TwentyDropsToTen", 20, kLosingRow, "CREDITS: 10", "CREDITS: 10", "        WIN: 0", false},
        PressCase{"TenNoWinEnds", 10, kLosingRow, std::nullopt, "CREDITS: 0", "        WIN: 0", true},
        PressCase{"TenWinsTwentyGoesOn", 10, kLowThreeRow, std::nullopt, "CREDITS: 20", "        WIN: 20", false}),
    [](const ::testing::TestParamInfo<PressCase>& row) { return row.param.name; });

TEST_F(PlayCycle, OnePlayDrawsReelByReelAfterEachReelsLastSnap)
{
    deposit("$1");
    // The ten values are used up as {3, 0}, {2}, {1, 1, 5}, {0} and {4, 1, 1}, giving faces 0, 2,
    // 5, 0 and 1. Some faces take more than one value, so a reel that drew too many or too few
    // would shift the faces of the reels after it.
    random.replay(valuesOfSixths({3, 0, 2, 1, 1, 5, 0, 4, 1, 1}));
    machine.pressPlay();

    // Nothing is left over, so the play took exactly ten values.
    EXPECT_EQ(random.left(), 0u);
    EXPECT_EQ(machine.state().reelFaces, rowFromText("0 2 5 0 1"));
    const std::array<int, 5> valuesTaken{2, 1, 3, 1, 3};
    // The slots of faces 0, 2, 5, 0 and 1, with face 0 sitting in slot 6. Written out by hand,
    // independently of kSlotOfFace.
    const std::array<int, 5> finalSlot{6, 2, 5, 6, 1};
    const Calls calls = log.whats();
    // Moves forward and is never reset, so each reel's calls must follow those of the reel before
    // it.
    auto at = calls.begin();
    for (int reel = 1; reel <= 5; ++reel) {
        SCOPED_TRACE(::testing::Message() << "reel " << reel);
        const std::string lastFrame = "reel " + std::to_string(reel) + " slot 6";
        // For a reel that shows face 0 this text occurs twice, as the last frame and as the final
        // face. The search finds the frame first, and the snap checked next confirms it.
        at = std::find(at, calls.end(), lastFrame);
        // Ensures that an entry follows the frame, so the step to the snap below stays inside the
        // vector.
        ASSERT_GE(calls.end() - at, 2);
        ASSERT_EQ(*++at, "cue snap.wav");
        // Counts the unbroken stretch of draws right after the snap. A draw made earlier, or split
        // by another call, gives a different count.
        const auto draws = std::find_if(++at, calls.end(), [](const std::string& call) { return call != "draw"; });
        EXPECT_EQ(draws - at, valuesTaken[static_cast<std::size_t>(reel - 1)]);
        at = draws;
        ASSERT_NE(at, calls.end());
        EXPECT_EQ(*at, "reel " + std::to_string(reel) + " slot " +
                           std::to_string(finalSlot[static_cast<std::size_t>(reel - 1)]));
    }
}

}  // namespace
}  // namespace vex::test
