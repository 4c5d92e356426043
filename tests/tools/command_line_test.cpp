// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The tool as a user runs it: exit status, messages and the repeatability of its output.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Runs the built tool as a separate process and judges it by what a caller sees: exit status,
// standard output and standard error. The tests go through runTool, which starts a fresh process
// per call, so nothing carries over from one run to the next. Status 2 is expected for a command
// line the tool rejects, 1 for a plot it cannot write and 0 for success. Tables of cases cover
// rejected arguments, session ranges and plot formats; single tests cover help, repeatability and
// the reports.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Blocks until the tool ends and returns its output with the two channels kept apart, so that
// tests can tell a message from a report.
ToolRun runTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(PAR_TOOL, arguments);
    // Waits up to two minutes; a tool that could not be started fails here too. The check is not a
    // fatal one because GoogleTest allows those only in functions that return void.
    EXPECT_TRUE(tool.waitForFinished(120'000)) << "the tool did not finish";
    return {tool.exitCode(), tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

struct BadCommandLine {
    const char* name;
    QStringList arguments;
    // Matched as a substring, so the rest of the wording may change freely.
    const char* message;  // part of what the tool must say
};

// Shows the arguments as typed, so a failing case can be repeated by hand.
void PrintTo(const BadCommandLine& bad, std::ostream* out) { *out << bad.arguments.join(' ').toStdString(); }

class RejectedCommandLine : public ::testing::TestWithParam<BadCommandLine> {};

// Beyond the status and the reason, the error text must mention --help, and standard output must
// stay empty so that a caller reading a report from it gets nothing.
TEST_P(RejectedCommandLine, ExitsWithStatus2AndSaysWhy)
{
    const ToolRun run = runTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// Neighbouring cases aim at different checks: a bankroll of 5 falls below the minimum of 10, while
// 15 passes that and fails as no multiple of the price. Values appear both as a separate argument
// and after an equals sign. The "not '...'" messages require the tool to quote the value it was
// given.
INSTANTIATE_TEST_SUITE_P(
    Errors, RejectedCommandLine,
    ::testing::Values(BadCommandLine{"UnknownOption", {"--fast"}, "unknown option '--fast'"},
                      BadCommandLine{"ZeroPlays", {"--simulate", "0"}, "--simulate needs a whole number from 1"},
                      BadCommandLine{"NegativePlays", {"--simulate", "-5"}, "not '-5'"},
                      BadCommandLine{"WordForPlays", {"--simulate=many"}, "not 'many'"},
                      BadCommandLine{"FractionalPlays", {"--simulate", "1.5"}, "not '1.5'"},
                      BadCommandLine{"MissingValue", {"--simulate"}, "--simulate needs a value"},
                      BadCommandLine{"NegativeSeed", {"--seed", "-1"}, "--seed needs a whole number"},
                      BadCommandLine{"ZeroThreads", {"--threads", "0"}, "--threads needs a whole number from 1"},
                      BadCommandLine{
                          "BankrollBelowOnePlay", {"--bankroll", "5"}, "--bankroll needs a whole number from 10"},
                      BadCommandLine{"BankrollNotAMultipleOfThePrice", {"--bankroll", "15"}, "multiple of the price"},
                      BadCommandLine{"NegativeBankroll", {"--bankroll", "-100"}, "not '-100'"},
                      BadCommandLine{"ZeroPlayers", {"--bankroll", "100", "--players", "0"}, "--players needs"},
                      BadCommandLine{"PlotOfAnUnknownType", {"--simulate", "10", "--plot", "out.jpg"}, ".png or .svg"},
                      BadCommandLine{"PlotWithNothingToDraw", {"--plot", "out.png"}, "give --simulate or --bankroll"},
                      BadCommandLine{"RangeOfNoPlays", {"--range", "0"}, "--range needs a whole number from 1"},
                      BadCommandLine{"RangeOfAWord", {"--range=long"}, "not 'long'"},
                      BadCommandLine{"RangeWithASimulation", {"--range", "10", "--simulate", "100"}, "the range alone"},
                      BadCommandLine{"RangeAsJson", {"--json", "--range", "10"}, "the range alone"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CommandLine, HelpNamesEveryOptionAndExitsWith0)
{
    const ToolRun run = runTool({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--simulate", "--seed", "--threads", "--bankroll", "--players", "--cap", "--plot",
                               "--range", "--json", "--help"}) {
        // Names the option in a failure, since the loop repeats one check.
        SCOPED_TRACE(option);
        EXPECT_NE(run.out.find(option), std::string::npos);
    }
}

// One reference run is compared with a repeat, with a run on two threads and with a run on another
// seed. The last must differ, or a tool that ignored its seed would pass.
TEST(CommandLine, TheSameSeedGivesTheSameOutputOnOneOrTwoThreads)
{
    const QStringList common{"--simulate", "300000", "--bankroll", "200", "--players", "500", "--seed", "77"};
    const ToolRun first = runTool(common + QStringList{"--threads", "1"});
    // Fatal, because two runs failing alike could have equal output and pass the comparisons.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, runTool(common + QStringList{"--threads", "1"}).out);
    EXPECT_EQ(first.out, runTool(common + QStringList{"--threads", "2"}).out);
    // Spelled out again because the shared arguments already fix seed 77.
    EXPECT_NE(first.out,
              runTool({"--simulate", "300000", "--bankroll", "200", "--players", "500", "--seed", "78"}).out);
}

TEST(CommandLine, JsonCarriesTheExactFractions)
{
    const ToolRun run = runTool({"--json", "--simulate", "10000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Text that does not parse gives an empty object, and absent keys read as empty strings or 0,
    // so a broken report fails the comparisons below and does not crash the test.
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const QJsonObject totals = root["totals"].toObject();
    // The two chances complement each other: 331 + 101 = 432.
    EXPECT_EQ(totals["noWin"].toObject()["fraction"].toString(), "331/432");
    EXPECT_EQ(totals["hitFrequency"].toObject()["fraction"].toString(), "101/432");
    EXPECT_EQ(root["faces"].toArray().size(), 6);
    // Must echo the number of plays asked for above.
    EXPECT_EQ(root["simulation"].toObject()["plays"].toInt(), 10000);
}

TEST(CommandLine, TextReportShowsTheExactNoWinChance)
{
    // With no arguments the tool prints its text report, which must hold the same fraction as the
    // JSON.
    const ToolRun run = runTool({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("331/432"), std::string::npos) << run.out;
}

struct RangeLine {
    const char* name;
    QStringList arguments;
    const char* line;  // the whole output
};

// Prints the arguments, which is what tells one range case from another.
void PrintTo(const RangeLine& row, std::ostream* out) { *out << row.arguments.join(' ').toStdString(); }

class SessionRange : public ::testing::TestWithParam<RangeLine> {};

TEST_P(SessionRange, PrintsTheRangeAlone)
{
    const ToolRun run = runTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // An exact comparison, final newline included, so any further line of output fails. The cases
    // also fix the wording, "1 play" against "2 plays".
    EXPECT_EQ(run.out, GetParam().line);
}

// One and two plays as worked out by hand from the draw's odds (a single play wins 20 credits or
// less 97.94 % of the time, two plays 100 or less 98.38 %); a million plays as a plain
// step-by-step convolution of a million plays gives it, 54.1591 % to 55.2182 %: the skew of the
// pay schedule lifts both ends 0.004 points above the normal law's 54.15 % to 55.21 %.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, SessionRange,
    ::testing::Values(RangeLine{"OnePlay",
                                {"--range", "1"},
                                "95 % of sessions of 1 play return 0.00 % to 200.00 % of the credits played "
                                "(long run: 54.6845 %)\n"},
                      RangeLine{"TwoPlaysAfterAnEqualsSign",
                                {"--range=2"},
                                "95 % of sessions of 2 plays return 0.00 % to 500.00 % of the credits played "
                                "(long run: 54.6845 %)\n"},
                      RangeLine{"AMillionPlays",
                                {"--range", "1000000"},
                                "95 % of sessions of 1000000 plays return 54.16 % to 55.22 % of the credits played "
                                "(long run: 54.6845 %)\n"}),
    [](const auto& row) { return std::string(row.param.name); });

class Plot : public ::testing::TestWithParam<const char*> {};

TEST_P(Plot, WritesTheRequestedFile)
{
    // Removed with the plot in it when the test ends, so the file must be read before then.
    QTemporaryDir folder;
    const QString file = folder.filePath(QString("plot.") + GetParam());
    // Asks for a simulation and a bankroll run together, so the plot has data from both; the
    // file's extension selects the format.
    const ToolRun run = runTool({"--simulate", "20000", "--bankroll", "100", "--players", "300", "--plot", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Eight bytes cover either opening: the PNG signature's first four or the five of an XML
    // declaration.
    const QByteArray start = written.read(8);
    // The string_view makes this a comparison of text; two const char pointers would compare
    // addresses.
    EXPECT_TRUE(start.startsWith(std::string_view(GetParam()) == "png" ? "\x89PNG" : "<?xml")) << start.toStdString();
}

// The parameter serves as file extension and test name alike, so it must be letters or digits.
INSTANTIATE_TEST_SUITE_P(Formats, Plot, ::testing::Values("png", "svg"),
                         [](const auto& row) { return std::string(row.param); });

// The arguments themselves are valid, so the failure comes from writing the file and has to give
// 1, not the 2 of a rejected command line. The message must carry the full path.
TEST(CommandLine, AnUnwritablePlotFileFailsWithStatus1)
{
    const ToolRun run = runTool({"--simulate", "100", "--plot", "/nonexistent-folder/plot.png"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write /nonexistent-folder/plot.png"), std::string::npos) << run.err;
}

}  // namespace
