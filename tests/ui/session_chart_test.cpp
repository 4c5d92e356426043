// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "control_by_name.h"
#include "machine/session_record.h"
#include "recorded_session.h"
#include "ui/accessible_text.h"
#include "ui/chart_plan.h"
#include "ui/session_chart.h"
#include "ui/session_view.h"

namespace vex {
namespace {

// A run of `plays` plays, each playing 10 credits and winning `winEach`.
std::vector<RunningTotal> evenRun(std::int64_t plays, std::int64_t winEach)
{
    // Each entry holds running totals, not one play's result: evenRun(12, 5) goes {10, 5}, {20,
    // 10} up to {120, 60}. The return is therefore the same after each play, here 50 %, and the
    // path stays flat.
    std::vector<RunningTotal> totals;
    for (std::int64_t play = 1; play <= plays; ++play) {
        totals.push_back({10 * play, winEach * play});
    }
    return totals;
}

// Matches the length exactly, never the nearest sample, and gives null when the band was not
// sampled there. The pointer is into `plan.band`, so the plan must outlive it.
const BandSample* bandAt(const ChartPlan& plan, std::int64_t plays)
{
    for (const BandSample& sample : plan.band) {
        if (sample.plays == plays) {
            return &sample;
        }
    }
    return nullptr;
}

// The ranges as `vexhollow-par --range N` prints them.
struct BandRow {
    // The length of the session that is planned; `plays` is the sampled length within it whose
    // range is checked.
    std::int64_t sessionPlays;
    std::int64_t plays;
    double lowPercent;
    double highPercent;
};

TEST(ChartPlanTest, BandHoldsTheRangeOfEachLengthShown)
{
    // Length 1,000 is listed for sessions of 1,000 and of 10,000 plays with the same range: a
    // range depends on its own length, not on how long the session goes on.
    const BandRow rows[] = {
        {12, 1, 0.00, 200.00},       {12, 2, 0.00, 500.00},        {12, 3, 0.00, 366.67},
        {12, 12, 0.00, 241.67},      {1000, 100, 22.00, 110.00},   {1000, 1000, 40.90, 75.70},
        {10000, 1000, 40.90, 75.70}, {10000, 10000, 49.79, 60.40},
    };
    for (const BandRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.plays << " of " << row.sessionPlays << " plays");
        // Kept in a local because `sample` points into it.
        const ChartPlan plan = planChart(returnPath({}, evenRun(row.sessionPlays, 5)), 0);
        const BandSample* sample = bandAt(plan, row.plays);
        // Stops before the null pointer is used below, which also ends the test for the rows that
        // follow.
        ASSERT_NE(sample, nullptr);
        // Half of the last digit in the rows, which are rounded to two decimals.
        EXPECT_NEAR(sample->range.lowPercent, row.lowPercent, 0.005);
        EXPECT_NEAR(sample->range.highPercent, row.highPercent, 0.005);
    }
}

TEST(ChartPlanTest, BandIsSampledAtRoundLengthsAndTheSessionsOwn)
{
    // 1,000 plays over at most 64 lengths: the first play, then every 20th.
    std::vector<std::int64_t> everyTwentieth{1};
    // Fifty round lengths and the first play make 51, within the limit of 64; a step of 10 would
    // make 101.
    for (std::int64_t plays = 20; plays <= 1000; plays += 20) {
        everyTwentieth.push_back(plays);
    }
    EXPECT_EQ(bandLengths(0, 1000, 64), everyTwentieth);
    // A length between two round ones: the session's own comes last.
    std::vector<std::int64_t> andItsOwn = everyTwentieth;
    // 1,013 is no multiple of 20, so it follows 1,000 as an extra, shorter step.
    andItsOwn.push_back(1013);
    EXPECT_EQ(bandLengths(0, 1013, 64), andItsOwn);
    // With fewer plays than the limit each length is sampled, and neither the first nor the last
    // appears twice.
    EXPECT_EQ(bandLengths(0, 5, 64), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    // All runs: from the earlier runs' length on.
    EXPECT_EQ(bandLengths(1000, 1003, 64), (std::vector<std::int64_t>{1000, 1001, 1002, 1003}));
    // No plays give no lengths, not even the first play's.
    EXPECT_EQ(bandLengths(0, 0, 64), std::vector<std::int64_t>{});
    // Two above the limit of 64 leaves room for the first play and the session's own length.
    EXPECT_LE(bandLengths(0, 100000, 64).size(), 66U) << "a bounded cost however long the session";
}

TEST(ChartPlanTest, PathIsTheReturnAfterEachPlay)
{
    // Each point is all credits won so far over all credits played so far. At 10 credits a play,
    // 590 won of 90 is 655.56 % after play 9; two plays that win nothing bring it to 590 of 110,
    // 536.36 %, and a win of 10 on the last makes 600 of 120, 500 %.
    const std::vector<ReturnPoint> thisRun = returnPath({}, test::twelvePlaySession().totalsAfterEachPlay());
    const double expected[] = {0, 250, 200, 150, 160, 133.33, 128.57, 112.5, 655.56, 590, 536.36, 500};
    // The loop indexes the path by the length of `expected`, so the sizes must agree first.
    ASSERT_EQ(thisRun.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(thisRun[i].plays, static_cast<std::int64_t>(i) + 1);
        EXPECT_NEAR(thisRun[i].percent, expected[i], 0.005) << "play " << i + 1;
    }

    // Earlier runs are one point at their totals; this run's plays go on from there.
    const SessionMeters earlier{.plays = 1000, .creditsPlayed = 10000, .creditsWon = 5470};
    const std::vector<ReturnPoint> allRuns = returnPath(earlier, test::twelvePlaySession().totalsAfterEachPlay());
    ASSERT_EQ(allRuns.size(), 13U);
    // 5,470 of 10,000 is 54.70 %; the first play wins nothing, 5,470 of 10,010; the second wins
    // 50, 5,520 of 10,020.
    const ReturnPoint firstThree[] = {{1000, 54.70}, {1001, 54.65}, {1002, 55.09}};
    for (std::size_t i = 0; i < std::size(firstThree); ++i) {
        EXPECT_EQ(allRuns[i].plays, firstThree[i].plays);
        EXPECT_NEAR(allRuns[i].percent, firstThree[i].percent, 0.005);
    }
    EXPECT_EQ(allRuns.back().plays, 1012);
    EXPECT_NEAR(allRuns.back().percent, 59.98, 0.005);
}

TEST(ChartPlanTest, PlayThatPlayedNothingYetHasNoPoint)
{
    // With no credits played there is nothing to divide by, so the first entry is left out. It
    // still counts as a play: the next point stands at play 2, with 20 won of 10 played, 200 %.
    EXPECT_EQ(returnPath({}, {{0, 0}, {10, 20}}), (std::vector<ReturnPoint>{{2, 200}}));
}

TEST(ChartPlanTest, AxesFitThePathNotItsWildFirstPlays)
{
    // Twelve plays take a tick at every second play and end the axis exactly at 12. The percent
    // axis steps by 200 and stops at 800, the first step above the path's highest point.
    const ChartPlan plan = planChart(returnPath({}, test::twelvePlaySession().totalsAfterEachPlay()), 0);
    EXPECT_EQ(plan.plays.low, 0);
    EXPECT_EQ(plan.plays.high, 12);
    EXPECT_EQ(plan.plays.ticks, (std::vector<double>{0, 2, 4, 6, 8, 10, 12}));
    // The path reaches 655.56 % at play 9.
    EXPECT_EQ(plan.percent.ticks, (std::vector<double>{0, 200, 400, 600, 800}));

    // A first play that won 500 is 5,000 %; the 999 plays after it stay near 55 %, and so does the
    // axis, with the band at 1,000 plays (40.90 % to 75.70 %) and the long-run line inside it.
    std::vector<RunningTotal> totals{{10, 500}};
    for (std::int64_t play = 2; play <= 1000; ++play) {
        // After play 2 this is 505 won of 20 played, 2,525 %, still far off the axis expected
        // below; after play 1,000 it is 5,495 of 10,000, 54.95 %.
        totals.push_back({10 * play, 500 + 5 * (play - 1)});
    }
    const ChartPlan longer = planChart(returnPath({}, totals), 0);
    EXPECT_EQ(longer.plays.ticks, (std::vector<double>{0, 200, 400, 600, 800, 1000}));
    // Steps of 10 from the one just below 40.90 to the one just above 75.70.
    EXPECT_EQ(longer.percent.ticks, (std::vector<double>{40, 50, 60, 70, 80}));
}

TEST(ChartWordsTest, SayWhereTheSessionIsAndTheBandAtItsLength)
{
    ChartPlan thisRun = planChart(returnPath({}, test::twelvePlaySession().totalsAfterEachPlay()), 0);
    EXPECT_EQ(chartWords(thisRun, "this session's"),
              "After 12 plays this session's return is 500.00 percent. 95 percent of sessions of 12 plays return "
              "between 0.00 percent and 241.67 percent; the machine's long-run return is 54.68 percent.");
    // An empty path has no last point to describe, so a fixed sentence takes its place.
    EXPECT_EQ(chartWords(planChart({}, 0), "this session's"),
              "Nothing has been played yet, so there is nothing to chart.");

    // The view's two charts, from the record and the meters of every run, this run's among them;
    // the screen reader's interfaces installed first, as the game's window does.
    installAccessibleInterfaces();
    SessionCharts charts(nullptr);
    // 1,000 earlier plays and the record's twelve, with 5,470 + 600 credits won. The words must
    // say 1012 plays: adding the record to these meters again would make 1024.
    const SessionMeters allRuns{
        .creditsPutIn = 20200, .plays = 1012, .creditsPlayed = 10120, .creditsWon = 6070, .biggestWin = 500};
    charts.showRecord(test::twelvePlaySession(), {allRuns, 2, {}});
    EXPECT_EQ(control<SessionChart>(charts, "thisRunChart")->accessibleDescription(),
              chartWords(thisRun, "this session's"));
    EXPECT_EQ(control<SessionChart>(charts, "thisRunChart")->accessibleName(), "This session's return after each play");
    EXPECT_EQ(control<SessionChart>(charts, "allRunsChart")->accessibleDescription(),
              "After 1012 plays all runs' return is 59.98 percent. 95 percent of sessions of 1012 plays return "
              "between 41.01 percent and 75.59 percent; the machine's long-run return is 54.68 percent.");
    EXPECT_EQ(control<SessionChart>(charts, "allRunsChart")->accessibleName(), "All runs' return after each play");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<SessionChart>(charts, "thisRunChart"))->role(),
              QAccessible::Chart);
}

TEST(ChartWordsTest, BeforeThisRunsFirstPlayAllRunsStandAtTheEarlierRunsTotals)
{
    SessionCharts charts(nullptr);
    const SessionMeters earlier{
        .creditsPutIn = 20000, .plays = 1000, .creditsPlayed = 10000, .creditsWon = 5470, .biggestWin = 500};
    // The record is empty, so the meters of all runs are the earlier runs' alone and the path is a
    // single point, 5,470 of 10,000.
    charts.showRecord(SessionRecord(), {earlier, 1, {}});
    EXPECT_EQ(control<SessionChart>(charts, "thisRunChart")->accessibleDescription(),
              "Nothing has been played yet, so there is nothing to chart.");
    EXPECT_EQ(control<SessionChart>(charts, "allRunsChart")->accessibleDescription(),
              "After 1000 plays all runs' return is 54.70 percent. 95 percent of sessions of 1000 plays return "
              "between 40.90 percent and 75.70 percent; the machine's long-run return is 54.68 percent.");
}

// A dark desktop's colours, as literals.
const QColor kDarkBase(0x1e, 0x1e, 0x24);
const QColor kDarkText(0xee, 0xee, 0xe8);
const QColor kDarkHighlight(0x3d, 0xae, 0xe9);
const QColor kDarkMid(0x50, 0x50, 0x58);

// The tests tell the chart's parts apart by exact colour, so the base, text, highlight and mid
// colours must stay different from one another.
QPalette darkPalette()
{
    QPalette palette;
    // Differs from Base, so a background painted with the window's colour would fail the test.
    palette.setColor(QPalette::Window, QColor(0x2a, 0x2a, 0x30));
    palette.setColor(QPalette::Base, kDarkBase);
    palette.setColor(QPalette::Text, kDarkText);
    palette.setColor(QPalette::WindowText, kDarkText);
    palette.setColor(QPalette::Highlight, kDarkHighlight);
    palette.setColor(QPalette::Mid, kDarkMid);
    return palette;
}

// The twelve-play session charted under a dark palette, at `scale` device pixels a logical one.
class ChartPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.setPalette(darkPalette());
        // A fixed size, since the chart is rendered without being shown and no layout or window
        // sizes it.
        chart.resize(480, 240);
        chart.showPlan(planChart(returnPath({}, test::twelvePlaySession().totalsAfterEachPlay()), 0));
    }

    QImage rendered(int scale)
    {
        QImage image(chart.size() * scale, QImage::Format_ARGB32);
        // Makes the painter work in logical pixels. Without it a chart rendered at scale 2 would
        // cover only the top left quarter of the 960 x 480 image.
        image.setDevicePixelRatio(scale);
        // A new image's pixels are undefined; magenta is none of the palette's colours, so a spot
        // the chart leaves unpainted cannot pass for one of them.
        image.fill(Qt::magenta);
        chart.render(&image);
        return image;
    }

    // The device rows of the plot, in its column at `x` logical pixels, whose colour is `colour`
    // exactly.
    std::vector<int> rowsOf(const QImage& image, double x, const QColor& colour) const
    {
        std::vector<int> rows;
        const double scale = image.devicePixelRatio();
        // Plot coordinates are logical and image coordinates are device pixels, so both the column
        // and the rows below are multiplied by the scale.
        const int column = static_cast<int>(x * scale);
        const QRectF area = chart.plotArea();
        for (auto row = static_cast<int>(area.top() * scale); row < static_cast<int>(area.bottom() * scale); ++row) {
            // Exact equality leaves out blended edge pixels: a smoothed line counts only where it
            // has its full colour.
            if (image.pixelColor(column, row) == colour) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    SessionChart chart{nullptr, "chart", "this session's"};
};

TEST_F(ChartPicture, FollowsADarkPalette)
{
    const QImage image = rendered(1);
    const QRectF area = chart.plotArea();
    EXPECT_EQ(image.pixelColor(2, 2), kDarkBase) << "the background";
    // Three pixels in from the corner, clear of anything drawn along the plot's edge.
    EXPECT_EQ(image.pixelColor((area.topLeft() + QPointF(3, 3)).toPoint()), kDarkBase) << "the plot's background";
    // At play 7 (128.57 %) the path is far above the long-run line (54.68 %).
    const double play7 = area.left() + area.width() * 7 / 12;
    // Exactly one row: the line is one pixel thick here, and the path does not cover it.
    EXPECT_EQ(rowsOf(image, play7, kDarkText).size(), 1U) << "the long-run line";
    EXPECT_FALSE(rowsOf(image, play7, kDarkHighlight).empty()) << "the path";
    // The middle of an axis from 0 to 12 is play 6, which has a tick; play 7 lies between two.
    EXPECT_FALSE(rowsOf(image, area.left() + area.width() / 2, kDarkMid).empty()) << "the grid";
}

TEST_F(ChartPicture, LinesStaySharpAtScaleTwo)
{
    const QRectF area = chart.plotArea();
    const double play7 = area.left() + area.width() * 7 / 12;
    const std::vector<int> atOne = rowsOf(rendered(1), play7, kDarkText);
    const std::vector<int> atTwo = rowsOf(rendered(2), play7, kDarkText);
    // One logical pixel is two device rows, both the line's full colour: painted, not enlarged.
    ASSERT_EQ(atOne.size(), 1U);
    // A line on row 90 at scale 1 must fill rows 180 and 181 at scale 2. A blurred or shifted line
    // would lose a row or move one.
    EXPECT_EQ(atTwo, (std::vector<int>{2 * atOne.front(), 2 * atOne.front() + 1}));
}

TEST_F(ChartPicture, BeforeAnyPlayOnlyTheBackgroundAndItsWords)
{
    // Replaces the twelve-play plan from SetUp, so this also checks that the old path, grid and
    // description are gone.
    chart.showPlan(planChart({}, 0));
    const QImage image = rendered(1);
    const QRectF area = chart.plotArea();
    EXPECT_TRUE(rowsOf(image, area.left() + 3, kDarkHighlight).empty()) << "no path";
    EXPECT_TRUE(rowsOf(image, area.left() + 3, kDarkMid).empty()) << "no grid";
    EXPECT_EQ(chart.accessibleDescription(), "Nothing has been played yet, so there is nothing to chart.");
}

}  // namespace
}  // namespace vex
