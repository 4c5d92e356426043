// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QAccessible>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "control_by_name.h"
#include "machine/session_record.h"
#include "paying_rows.h"
#include "recorded_session.h"
#include "ui/session_view.h"
#include "window_fixture.h"

namespace vex {
namespace {

// Standard strings, so a failing test prints them.
using Rows = std::vector<std::vector<std::string>>;

// Reads the accessible name, which can differ from the text on screen: the view shows "54.68 %"
// and says "54.68 percent". The node must not be null.
QString nameOf(QAccessibleInterface* node) { return node->text(QAccessible::Name); }

// What a screen reader finds in a table or list of the view: walked from the dialog down, cell
// by cell, each cell's text as it says it.
Rows spokenRows(QWidget& view, const QString& tableName)
{
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface* table = nullptr;
    // Looks only at the dialog's direct children. A child with the right name but no table
    // interface, such as a label, is passed over.
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* child = dialog->child(i);
        if (nameOf(child) == tableName && child->tableInterface() != nullptr) {
            table = child->tableInterface();
        }
    }
    // A check that does not stop the helper, so the loop below has to test the pointer itself.
    // With no table the caller gets an empty list along with the failure.
    EXPECT_NE(table, nullptr) << "no table or list " << tableName.toStdString();
    Rows rows;
    for (int row = 0; table != nullptr && row < table->rowCount(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < table->columnCount(); ++column) {
            // Rows and columns keep the order of the table, so callers can compare whole lists as
            // well as single rows.
            rows.back().push_back(nameOf(table->cellAt(row, column)).toStdString());
        }
    }
    return rows;
}

// The row of the meter of that name as a screen reader says it, whatever its place in the table.
std::vector<std::string> spokenMeter(const Rows& meters, const std::string& name)
{
    // Compares spoken names, so callers write "percent" here, whereas cellOf() goes by the text on
    // screen and needs "%".
    for (const std::vector<std::string>& row : meters) {
        if (!row.empty() && row.front() == name) {
            return row;
        }
    }
    // Marks the test as failed but lets it run on with an empty row. A caller that indexes the
    // result has to check its size first, as the range tests do.
    ADD_FAILURE() << "no meter " << name;
    return {};
}

// The cell of the meter of that name in the column (0 the name, 1 this run, 2 all runs), whatever
// its place in the table; nullptr when the view has no such meter.
const QTableWidgetItem* cellOf(const QWidget& view, const QString& meter, int column)
{
    // Works on the widget and not on the accessible tree, so it finds what is shown. A missing
    // table skips the loop and ends in the same failure as a missing meter.
    const auto* meters = control<QTableWidget>(view, "sessionMeters");
    for (int row = 0; meters != nullptr && row < meters->rowCount(); ++row) {
        if (meters->item(row, 0)->text() == meter) {
            return meters->item(row, column);
        }
    }
    ADD_FAILURE() << "no meter " << meter.toStdString();
    return nullptr;
}

// What the cell shows, or a mark that the meter is not there.
std::string shownIn(const QTableWidgetItem* cell) { return cell != nullptr ? cell->text().toStdString() : "(none)"; }

// A list's items as a screen reader says them.
std::vector<std::string> spokenItems(QWidget& view, const QString& listName)
{
    std::vector<std::string> items;
    // A list answers through the table interface too, with one cell to a row, which lets
    // spokenRows() serve both.
    for (const std::vector<std::string>& row : spokenRows(view, listName)) {
        EXPECT_EQ(row.size(), 1U) << "a list item of more than one cell";
        items.push_back(row.front());
    }
    return items;
}

// The view over a shown window, as the game opens it.
class SessionViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dates in the player's own form: here, as in the United States.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The view opens as a window-modal dialog over this widget, so each test starts with it on
        // screen.
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The view over this run alone, as after a first run of the player's.
    void showAlone(const SessionRecord& record) { view.showRecord(record, {record.meters(), 1, kToday}); }

    static inline const QDate kToday{2026, 12, 15};
    // Must be declared before the view, which takes it as its parent. Members are destroyed in
    // reverse order, so the view leaves its parent first; the other way round the window would try
    // to delete a child that was never allocated by itself.
    QWidget window;
    SessionView view{&window};
};

TEST_F(SessionViewTest, OpensOverTheWindowUntilEscape)
{
    showAlone(test::twelvePlaySession());
    // Modality and parent are checked while the view is open: it blocks its own window and belongs
    // to it. Escape must then be enough to close it.
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.windowTitle(), "Session meters and last plays");
    EXPECT_EQ(view.windowModality(), Qt::WindowModal);
    EXPECT_EQ(view.parentWidget(), &window);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
}

TEST_F(SessionViewTest, ScreenReaderReadsEveryMeterInWords)
{
    showAlone(test::twelvePlaySession());
    Rows meters = spokenRows(view, "Session meters");
    ASSERT_EQ(meters.size(), 10U);
    // The range comes from the machine's odds, worked out elsewhere; here only its form.
    const std::string rangeName = "Return of 95 percent of sessions as long";
    const std::vector<std::string> range = spokenMeter(meters, rangeName);
    // The row is empty if the meter was not found, so this has to hold before columns 1 and 2 are
    // read.
    ASSERT_EQ(range.size(), 3U);
    for (const std::size_t column : {1U, 2U}) {
        EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d\d percent to \d+\.\d\d percent$)")
                        .match(QString::fromStdString(range[column]))
                        .hasMatch())
            << range[column];
    }
    // With the range row gone, the other nine are compared as a whole, their order included.
    std::erase(meters, range);
    // The figures belong together: 12 plays at 10 credits make 120 played, and 600 won on 120 is
    // 500.00 percent. Both columns agree because showAlone() passes the record's own meters as
    // those of all runs.
    EXPECT_EQ(meters, (Rows{
                          {"Money put in", "2 dollars, 200 credits", "2 dollars, 200 credits"},
                          {"Plays", "12", "12"},
                          {"Credits played", "120", "120"},
                          {"Credits won", "600", "600"},
                          {"Return so far", "500.00 percent", "500.00 percent"},
                          {"Biggest win", "500 credits", "500 credits"},
                          {"The machine's long-run return", "54.68 percent", "54.68 percent"},
                          {"Runs", "1", "1"},
                          {"First run", "", "Tuesday, December 15, 2026"},
                      }));
    EXPECT_EQ(control<QLabel>(view, "sessionVerdict")->accessibleName(),
              "This session's return of 500.00 percent is above the range that 95 percent of sessions of 12 plays "
              "fall within.");
}

// Every run the player kept beside this one: its own figures, its own range and its own verdict.
TEST_F(SessionViewTest, AllRunsHaveAColumnARangeAndAVerdictOfTheirOwn)
{
    // A thousand plays at 10 credits make 10000 played, and 5470 won gives 54.70 percent. The
    // figures are far from the twelve-play session's, so a column filled from the wrong source
    // shows at once.
    const SessionMeters allRuns{
        .creditsPutIn = 20000, .plays = 1000, .creditsPlayed = 10000, .creditsWon = 5470, .biggestWin = 2500};
    view.showRecord(test::twelvePlaySession(), {allRuns, 7, QDate(2026, 11, 2)});
    Rows meters = spokenRows(view, "Session meters");
    ASSERT_EQ(meters.size(), 10U);
    // The range, checked against the machine's odds elsewhere.
    const std::vector<std::string> range = spokenMeter(meters, "Return of 95 percent of sessions as long");
    ASSERT_EQ(range.size(), 3U);
    // This run has 12 plays and all runs have 1000, and the range depends on the number of plays,
    // so equal cells would mean that one length was used for both.
    EXPECT_NE(range[1], range[2]) << "each column its own length's range";
    std::erase(meters, range);
    std::vector<std::string> allRunsColumn;
    for (const auto& row : meters) {
        // Column 2 holds the figures for all runs. at() throws on a row that is too short instead
        // of reading past its end.
        allRunsColumn.push_back(row.at(2));
    }
    EXPECT_EQ(allRunsColumn,
              (std::vector<std::string>{"200 dollars, 20000 credits", "1000", "10000", "5470", "54.70 percent",
                                        "2500 credits", "54.68 percent", "7", "Monday, November 2, 2026"}));
    EXPECT_EQ(control<QTableWidget>(view, "sessionMeters")->horizontalHeaderItem(2)->text(), "All runs");
    EXPECT_EQ(control<QLabel>(view, "allRunsVerdict")->accessibleName(),
              "All runs' return of 54.70 percent is inside the range that 95 percent of sessions of 1000 plays fall "
              "within.");
}

TEST_F(SessionViewTest, ShowsPercentagesWithTheirMark)
{
    SessionRecord record;
    record.deposited(100);
    // The last number is the balance before the play. Three plays at 10 credits win 0, 10 and 20,
    // which is 30 won on 30 played and so 100.00 %, and the balance goes 100, 90, 90, 100.
    record.settled(test::pricedPlay(test::kLosingRow, 0, 100));
    record.settled(test::pricedPlay(test::kLowPairRow, 10, 90));
    record.settled(test::pricedPlay(test::kLowThreeRow, 20, 90));
    showAlone(record);
    const struct {
        const char* meter;
        const char* shown;
    } rows[] = {
        {"Return so far", "100.00 %"},
        {"The machine's long-run return", "54.68 %"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(shownIn(cellOf(view, row.meter, 1)), row.shown) << row.meter;
    }
    // The meter's name carries the sign on screen as well; a screen reader hears "95 percent" in
    // the same place.
    EXPECT_NE(cellOf(view, "Return of 95 % of sessions as long", 0), nullptr);
}

// Each case gives the same sum twice, as written on screen and as spoken, because the two differ
// in more than the dollar sign: the spoken form also needs "dollar" or "dollars".
struct MoneyCase {
    const char* name;
    std::vector<std::int64_t> deposits;
    const char* shown;
    const char* spoken;
};

// Lets GoogleTest print a failing case by its name.
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }

class MoneyPutInTest : public SessionViewTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyPutInTest, ShowsDollarsAndCredits)
{
    SessionRecord record;
    // The deposits go in one by one, so the meter has to add them up: 100 + 5000 + 10000 + 100 is
    // 15200 credits, or 152 dollars at 100 credits each.
    for (const std::int64_t credits : GetParam().deposits) {
        record.deposited(credits);
    }
    showAlone(record);
    EXPECT_EQ(shownIn(cellOf(view, "Money put in", 1)), GetParam().shown);
    // The spoken text appears twice, since this run is the only one and both columns show the same
    // sum.
    EXPECT_EQ(spokenMeter(spokenRows(view, "Session meters"), "Money put in"),
              (std::vector<std::string>{"Money put in", GetParam().spoken, GetParam().spoken}));
}

// The last argument turns each case's name into the end of the test's name, so the names have to
// be distinct and free of spaces.
INSTANTIATE_TEST_SUITE_P(Deposits, MoneyPutInTest,
                         ::testing::Values(MoneyCase{"Nothing", {}, "$0 (0 credits)", "0 dollars, 0 credits"},
                                           MoneyCase{"OneDollar", {100}, "$1 (100 credits)", "1 dollar, 100 credits"},
                                           MoneyCase{"SeveralDeposits",
                                                     {100, 5000, 10000, 100},
                                                     "$152 (15200 credits)",
                                                     "152 dollars, 15200 credits"}),
                         [](const ::testing::TestParamInfo<MoneyCase>& row) { return row.param.name; });

TEST_F(SessionViewTest, ScreenReaderReadsTheLastTenPlaysNewestFirst)
{
    showAlone(test::twelvePlaySession());
    // Of the twelve plays, 12 down to 3 remain and the two oldest drop out. The credits are those
    // after each play: play 9 starts from 210, pays 10 and wins 500, which leaves 700. A play that
    // won nothing has no "Won" part.
    EXPECT_EQ(
        spokenItems(view, "Last plays, newest first"),
        (std::vector<std::string>{
            "Play 12. the wild face, the zombie face, the jester face, the masked face, the green face. Won 10. 680 "
            "credits.",
            "Play 11. the screaming face, the jester face, the zombie face, the masked face, the green face. 680 "
            "credits.",
            "Play 10. the masked face, the zombie face, the screaming face, the jester face, the green face. 690 "
            "credits.",
            "Play 9. the wild face, the green face, the green face, the green face, the jester face. Won 500. 700 "
            "credits.",
            "Play 8. the zombie face, the masked face, the jester face, the green face, the screaming face. 210 "
            "credits.",
            "Play 7. the jester face, the jester face, the zombie face, the masked face, the green face. Won 10. 220 "
            "credits.",
            "Play 6. the green face, the jester face, the zombie face, the screaming face, the masked face. 220 "
            "credits.",
            "Play 5. the screaming face, the screaming face, the screaming face, the jester face, the zombie face. "
            "Won 20. 230 credits.",
            "Play 4. the jester face, the zombie face, the jester face, the zombie face, the jester face. 220 credits.",
            "Play 3. the zombie face, the zombie face, the green face, the jester face, the screaming face. Won 10. "
            "230 credits.",
        }));
}

// The names of what the focus events a screen reader is sent point at, the cell where a table
// names one, while the object lives.
class FocusEvents {
public:
    // The list is in place before the handler is installed, and the handler before accessibility
    // is switched on, so the first event already has somewhere to go.
    FocusEvents()
    {
        heard_ = &names;
        previous_ = QAccessible::installUpdateHandler(&record);
        platformAccessibility().setActive(true);
    }
    // Undone in the reverse order: the events are stopped, the earlier handler is put back, and
    // only then is the list let go. After that nothing can write into a destroyed object.
    ~FocusEvents()
    {
        platformAccessibility().setActive(false);
        QAccessible::installUpdateHandler(previous_);
        heard_ = nullptr;
    }

    // Grows by one name for each focus event. Tests clear it before a step to see only what that
    // step caused.
    std::vector<std::string> names;

private:
    // Qt sends focus events only while a screen reader listens, which the platform tells it.
    static QPlatformAccessibility& platformAccessibility()
    {
        // Reaches into Qt's private headers, as the platform's accessibility object is not part of
        // the public interface. It is expected to exist; the pointers are not checked.
        return *QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void record(QAccessibleEvent* event)
    {
        // Other kinds of event arrive here as well and are dropped. The name is copied at once,
        // since the event and its interface belong to the caller.
        if (event->type() == QAccessible::Focus && heard_ != nullptr) {
            heard_->push_back(nameOf(event->accessibleInterface()).toStdString());
        }
    }

    // Qt takes a plain function as handler, with no room for an object, so the list is reached
    // through this static pointer. That limits the class to one living object at a time.
    static inline std::vector<std::string>* heard_ = nullptr;
    QAccessible::UpdateHandler previous_;
};

TEST_F(SessionViewTest, EnteringATableTellsTheScreenReaderItsCurrentRowLast)
{
    // Created before the view is shown, so that the focus set while opening is heard too.
    FocusEvents focus;
    showAlone(test::twelvePlaySession());
    // Keyboard focus goes to a widget of the active window, so the test waits until the view is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // Only the last name counts. The table may be announced before its row, but the row must come
    // after it, or the listener is left without the place they are at. The wait allows for events
    // that arrive late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !focus.names.empty() && focus.names.back() == "Money put in"; }))
        << testing::PrintToString(focus.names);
    // Cleared so that the check after the move cannot be met by a name from the opening.
    focus.names.clear();
    control<QWidget>(view, "lastPlays")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !focus.names.empty() && focus.names.back().starts_with("Play 12."); }))
        << testing::PrintToString(focus.names);
}

TEST_F(SessionViewTest, ShowingAgainTakesTheRecordAsItNowStands)
{
    SessionRecord record;
    record.deposited(100);
    record.settled(test::pricedPlay(test::kLosingRow, 0, 100));
    showAlone(record);
    // The record changes while the view is open. The second showing has to replace the old rows:
    // two plays must be listed, not one, and not three.
    record.settled(test::pricedPlay(test::kLowPairRow, 10, 90));
    showAlone(record);
    // Both plays end at 90 credits: the first goes from 100 to 90, the second pays 10 and wins 10.
    EXPECT_EQ(spokenItems(view, "Last plays, newest first"),
              (std::vector<std::string>{
                  "Play 2. the jester face, the jester face, the zombie face, the jester face, the jester face. Won "
                  "10. 90 credits.",
                  "Play 1. the jester face, the zombie face, the jester face, the zombie face, the jester face. 90 "
                  "credits.",
              }));
    EXPECT_EQ(spokenMeter(spokenRows(view, "Session meters"), "Plays"), (std::vector<std::string>{"Plays", "2", "2"}));
}

TEST_F(SessionViewTest, BeforeAnyPlayNoReturnIsClaimed)
{
    SessionRecord record;
    // Money without plays is the case with a return of 0 won on 0 played, which has no value. The
    // view has to say so in words instead of showing a figure.
    record.deposited(1000);
    showAlone(record);
    const Rows meters = spokenRows(view, "Session meters");
    ASSERT_EQ(meters.size(), 10U);
    // The rows are looked up by name, so their place in the table does not matter here. Both
    // columns use the same words, as neither has a play to go by.
    for (const std::vector<std::string>& row : Rows{
             {"Return so far", "nothing played yet", "nothing played yet"},
             {"Return of 95 percent of sessions as long", "no plays yet", "no plays yet"},
         }) {
        EXPECT_EQ(spokenMeter(meters, row.front()), row);
    }
    EXPECT_TRUE(spokenItems(view, "Last plays, newest first").empty());
    EXPECT_EQ(control<QLabel>(view, "sessionVerdict")->text(),
              "Nothing has been played yet, so there is no return to compare.");
}

struct VerdictCase {
    const char* name;
    // The cases set just the meters they need. Those that leave creditsWon out expect a return of
    // 0.00 percent.
    SessionMeters meters;
    const char* sentence;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

// Needs no window, because sessionVerdict() makes its sentence from the meters alone.
class SessionVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(SessionVerdictTest, SaysWhereThisSessionStandsInOneSentence)
{
    EXPECT_EQ(sessionVerdict(GetParam().meters), GetParam().sentence);
}

// 1000 plays lie far from the range's edges at 0 %, about the long-run return and at 500 %,
// whatever the exact range; most single plays win nothing, so a lost play is inside.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionVerdictTest,
    ::testing::Values(
        VerdictCase{
            "NothingPlayed", {.creditsPutIn = 500}, "Nothing has been played yet, so there is no return to compare."},
        VerdictCase{"OneLosingPlayLiesInside",
                    {.creditsPutIn = 100, .plays = 1, .creditsPlayed = 10},
                    "This session's return of 0.00 percent is inside the range that 95 percent of sessions of 1 play "
                    "fall within."},
        // The range at 1 play is 0 % to 200 %, and its edges are inside.
        VerdictCase{"TwentyWonInOnePlayLiesOnTheUpperEdge",
                    {.creditsPutIn = 100, .plays = 1, .creditsPlayed = 10, .creditsWon = 20, .biggestWin = 20},
                    "This session's return of 200.00 percent is inside the range that 95 percent of sessions of 1 "
                    "play fall within."},
        VerdictCase{"NothingWonInAThousandPlays",
                    {.creditsPutIn = 10000, .plays = 1000, .creditsPlayed = 10000},
                    "This session's return of 0.00 percent is below the range that 95 percent of sessions of 1000 "
                    "plays fall within."},
        VerdictCase{
            "AboutTheLongRunReturn",
            {.creditsPutIn = 10000, .plays = 1000, .creditsPlayed = 10000, .creditsWon = 5470, .biggestWin = 500},
            "This session's return of 54.70 percent is inside the range that 95 percent of sessions of 1000 "
            "plays fall within."},
        VerdictCase{
            "FiftyEveryPlay",
            {.creditsPutIn = 10000, .plays = 1000, .creditsPlayed = 10000, .creditsWon = 50000, .biggestWin = 50},
            "This session's return of 500.00 percent is above the range that 95 percent of sessions of 1000 "
            "plays fall within."}),
    [](const ::testing::TestParamInfo<VerdictCase>& row) { return row.param.name; });

// The view over the game's own window, its reels and its working folder of face files.
class SessionViewOverTheGame : public WindowFixture {};

// Gives the colour as #rrggbb, for readable failure messages.
std::string colourName(const QColor& colour) { return colour.name().toStdString(); }

TEST_F(SessionViewOverTheGame, EachPlaysFacesAreDrawnAsTheReelsShowedThem)
{
    // Every reel shows all six faces over the six plays.
    openWindow({"0 1 2 3 4", "5 4 3 2 1", "2 0 5 1 3", "4 3 1 5 0", "3 5 0 4 2", "1 2 4 0 5"});
    deposit("Check1");
    std::vector<std::array<QColor, kReelCount>> shownAfterPlay;
    for (int play = 1; play <= 6; ++play) {
        // The colours are taken after each play, because the next one puts new faces on the reels.
        // The deposit of 100 credits covers the six plays at 10 each.
        pressToPlay();
        auto& shown = shownAfterPlay.emplace_back();
        for (int reel = 1; reel <= kReelCount; ++reel) {
            shown[static_cast<std::size_t>(reel - 1)] = meanColour(reelFaceOnScreen(reel));
        }
    }
    // Play 1 puts face 0 on reel 1. If the reels were still showing built-in pictures, the
    // comparison below could succeed without the view reading the folder at all, so the test stops
    // here.
    ASSERT_TRUE(sameColour(shownAfterPlay[0][0], faceFileColour(0))) << "the reels show the folder's face files";

    SessionView* shownView = openSessionView();
    ASSERT_NE(shownView, nullptr);
    for (int play = 1; play <= 6; ++play) {
        for (int reel = 1; reel <= kReelCount; ++reel) {
            SCOPED_TRACE("play " + std::to_string(play) + ", reel " + std::to_string(reel));
            // The lists count from 0 while plays and reels count from 1, hence the two
            // subtractions.
            const QColor onReel =
                shownAfterPlay[static_cast<std::size_t>(play - 1)][static_cast<std::size_t>(reel - 1)];
            // Newest first: play 6 is the first row.
            const QColor inView = meanColour(lastPlayFaceOnScreen(*shownView, 6 - play, reel));
            EXPECT_TRUE(sameColour(inView, onReel))
                << colourName(inView) << " drawn, " << colourName(onReel) << " on the reel";
        }
    }
}

// What becomes of "face3.jpg" between two openings of the view.
struct FaceFileCase {
    const char* name;
    // Runs while the view is closed, with the folder the game reads its faces from.
    std::function<void(const PlayFolder&)> change;
    std::optional<QColor> drawn;  // nothing: the built-in picture
};

void PrintTo(const FaceFileCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to a fixture that already is a test class, which is what WithParamInterface
// is for.
class FaceFileInTheView : public SessionViewOverTheGame, public ::testing::WithParamInterface<FaceFileCase> {};

TEST_P(FaceFileInTheView, IsReadAgainAtEachOpening)
{
    openWindow({"3 3 0 2 0"});
    deposit("Check1");
    pressToPlay();
    SessionView* shownView = openSessionView();
    ASSERT_NE(shownView, nullptr);
    // Shows that the first opening drew the picture from the file. For the cases that expect the
    // built-in picture, this rules out that the view had been showing it all along.
    EXPECT_TRUE(sameColour(meanColour(lastPlayFaceOnScreen(*shownView, 0, 1)), faceFileColour(3)));
    // Closed before the file changes, so the new state can be picked up only by the next opening.
    shownView->close();

    GetParam().change(folder);
    shownView = openSessionView();
    ASSERT_NE(shownView, nullptr);
    // A case without a colour expects the mean of the built-in picture, measured in the same way
    // as the one drawn in the view.
    const QColor expected = GetParam().drawn.value_or(meanColour(QImage(":/builtin/face3.jpg")));
    const QColor inView = meanColour(lastPlayFaceOnScreen(*shownView, 0, 1));
    EXPECT_TRUE(sameColour(inView, expected))
        << colourName(inView) << " drawn, " << colourName(expected) << " expected";
}

INSTANTIATE_TEST_SUITE_P(
    Files, FaceFileInTheView,
    ::testing::Values(
        FaceFileCase{"PlayersOwnPictureShows",
                     [](const PlayFolder& folder) { folder.writePicture("face3.jpg", QColor(10, 220, 10)); },
                     QColor(10, 220, 10)},
        FaceFileCase{"NoPictureKeepsTheBuiltIn",
                     [](const PlayFolder& folder) { folder.writeBytes("face3.jpg", "not a picture"); }, std::nullopt},
        FaceFileCase{"PipeKeepsTheBuiltIn",
                     [](const PlayFolder& folder) {
                         // The file has to go first, as mkfifo() fails on a path that already
                         // exists.
                         folder.remove("face3.jpg");
                         // Opening a pipe for reading normally waits until somebody writes to it,
                         // and nobody does here. A view that opened it like an ordinary file would
                         // hang, so this case also shows that the opening comes to an end.
                         ASSERT_EQ(mkfifo(QFile::encodeName(folder.path("face3.jpg")).constData(), 0644), 0);
                     },
                     std::nullopt}),
    [](const ::testing::TestParamInfo<FaceFileCase>& row) { return row.param.name; });

TEST(SessionViewHintTest, NamesTheKeyThatOpensTheView)
{
    // The hint names the key, so the sentence has to change along with the shortcut.
    EXPECT_EQ(sessionViewHint(), "Press R for this session's meters and last plays.");
}

}  // namespace
}  // namespace vex
