// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The game's command line: its own options answered, Qt's let through, anything else refused.
// No application object may exist here: the command line makes its own.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program's name
    std::optional<int> answer;           // nothing: the game starts
};

void PrintTo(const CommandLineCase& row, std::ostream* out) { *out << row.name; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, StartsAnswersOrRefuses)
{
    std::vector<std::string> words{"vexhollow"};
    words.insert(words.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    EXPECT_EQ(vex::answerCommandLine(argc, argv.data()), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    , CommandLine,
    ::testing::Values(CommandLineCase{"Nothing", {}, std::nullopt},
                      // A session manager restarts the game with the id Qt gave it.
                      CommandLineCase{"SessionRestore",
                                      {"-session", "10d5a7e1b2c3000170000000100000002_1700000000_123456"},
                                      std::nullopt},
                      CommandLineCase{"SessionWithTwoDashes", {"--session", "id"}, std::nullopt},
                      CommandLineCase{"StyleAndPlatform", {"-style", "fusion", "-platform", "offscreen"}, std::nullopt},
                      CommandLineCase{"StyleWithItsValueJoined", {"-style=fusion"}, std::nullopt},
                      CommandLineCase{"QtFlagsAndX11Options",
                                      {"-reverse", "-display", ":0", "-geometry", "640x480+0+0", "-nograb"},
                                      std::nullopt},
                      CommandLineCase{"HelpBesideQtOptions", {"-session", "id", "--help"}, 0},
                      CommandLineCase{"Version", {"--version"}, 0},
                      CommandLineCase{"SessionWithoutItsId", {"-session"}, 2},
                      CommandLineCase{"UnknownOption", {"-session", "id", "--bogus"}, 2},
                      CommandLineCase{"QtFlagGivenAValue", {"-reverse", "yes"}, 2},
                      CommandLineCase{"QtOptionsOfOtherSystems", {"-dialogs", "none"}, 2},
                      CommandLineCase{"Argument", {"-style", "fusion", "Print.txt"}, 2}),
    [](const ::testing::TestParamInfo<CommandLineCase>& row) { return row.param.name; });

}  // namespace
