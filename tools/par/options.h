// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vex::par {

struct Options {
    std::optional<std::uint64_t> simulatePlays;
    std::uint64_t seed = 1;
    unsigned threads = 1;
    std::optional<std::int64_t> bankrollCredits;
    std::uint64_t players = 100000;
    std::uint64_t cap = 1000000;
    std::optional<std::string> plotFile;
    std::optional<std::int64_t> rangePlays;
    bool json = false;
    bool help = false;
};

// Either the options or the message that says what is wrong with the command line.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

// `arguments` without the program name. threads defaults to the machine's cores.
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

std::string helpText();

}  // namespace vex::par
