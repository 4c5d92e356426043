// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>
#include <thread>

#include "bankroll.h"
#include "block_runner.h"
#include "machine/credits.h"
#include "rules/session_ranges.h"
#include "simulator.h"

namespace vex::par {

namespace {

// Turns command line arguments into Options and composes the help text. In parseOptions a table
// pairs each option that takes a value with a setter; the loop splits off the value, finds the
// setter and calls it, and the setter either stores the checked value or fills the shared error
// string. The first failure ends the parse with its message. Rules that involve several options
// are checked after the loop, so the order of the arguments does not matter to them.
constexpr unsigned kMaxThreads = 256;
constexpr std::uint64_t kMaxRangePlays = 1'000'000'000'000;

// Both ends are allowed values.
struct Limits {
    std::uint64_t low;
    std::uint64_t high;
};

// A plain decimal number within the limits, or the reason it is not one.
std::optional<std::uint64_t> wholeNumber(std::string_view option, std::string_view text, Limits limits,
                                         std::string& error)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no sign for an unsigned type, so " 5", "+5" and "-5"
    // fail. It stops at the first character that is not a digit, so the comparison with end
    // refuses "12x". A number too large for 64 bits comes back as an error code.
    if (text.empty() || code != std::errc{} || stop != end || value < limits.low || value > limits.high) {
        error = std::string(option) + " needs a whole number from " + std::to_string(limits.low) + " to " +
                std::to_string(limits.high) + ", not '" + std::string(text) + "'";
        return std::nullopt;
    }
    return value;
}

bool endsWith(std::string_view text, std::string_view ending)
{
    // The size test must come first: for a shorter text the subtraction would wrap and substr
    // would throw. The comparison is case-sensitive, so "a.PNG" does not end with ".png".
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    // hardware_concurrency may return 0 when the count is unknown. Set before the loop so that
    // --threads replaces it.
    options.threads = std::max(1U, std::thread::hardware_concurrency());
    std::string error;

    using Setter = std::function<bool(std::string_view, std::string_view)>;
    // Builds a setter for a numeric option. limits and store are copied because they are
    // parameters that end with this call, while error is held by reference so that the loop can
    // read the message.
    auto number = [&](Limits limits, auto store) {
        return Setter([&error, limits, store](std::string_view option, std::string_view text) {
            const std::optional<std::uint64_t> value = wholeNumber(option, text, limits, error);
            if (value) {
                store(*value);
            }
            return value.has_value();
        });
    };
    // The setters write into the local options, so the table must not outlive this call. The
    // limits also make the casts lossless: 256 fits unsigned, and the credit and range limits fit
    // a signed 64-bit integer.
    const std::vector<std::pair<std::string_view, Setter>> valued{
        {"--simulate", number({1, kMaxPlays}, [&](std::uint64_t v) { options.simulatePlays = v; })},
        {"--seed", number({0, kMaxSeed}, [&](std::uint64_t v) { options.seed = v; })},
        {"--threads", number({1, kMaxThreads}, [&](std::uint64_t v) { options.threads = static_cast<unsigned>(v); })},
        {"--bankroll", number({static_cast<std::uint64_t>(kPriceOfPlay), 1'000'000'000},
                              [&](std::uint64_t v) { options.bankrollCredits = static_cast<std::int64_t>(v); })},
        {"--players", number({1, kMaxPlayers}, [&](std::uint64_t v) { options.players = v; })},
        {"--cap", number({1, 1'000'000'000}, [&](std::uint64_t v) { options.cap = v; })},
        {"--range",
         number({1, kMaxRangePlays}, [&](std::uint64_t v) { options.rangePlays = static_cast<std::int64_t>(v); })},
        {"--plot", Setter([&](std::string_view, std::string_view text) {
             if (!endsWith(text, ".png") && !endsWith(text, ".svg")) {
                 error = "--plot needs a file name ending in .png or .svg, not '" + std::string(text) + "'";
                 return false;
             }
             options.plotFile = std::string(text);
             return true;
         })},
    };

    // An option given twice passes through its setter twice, so the later value stands.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // Only sets a flag: parsing goes on, and a bad argument after --help is still reported.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--json") {
            options.json = true;
            continue;
        }
        // Absent and empty differ: "--seed=" has an empty value, which its setter refuses, while
        // "--seed" takes the next argument.
        std::optional<std::string_view> value;
        // Splits at the first '=', so "--plot=a=b.png" names the file "a=b.png". The value is
        // taken before argument is cut down to the name.
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        const auto found =
            std::find_if(valued.begin(), valued.end(), [&](const auto& entry) { return entry.first == argument; });
        if (found == valued.end()) {
            return {std::nullopt, "unknown option '" + std::string(arguments[i]) + "'"};
        }
        if (!value) {
            if (i + 1 == arguments.size()) {
                return {std::nullopt, std::string(argument) + " needs a value"};
            }
            // The next argument is taken whatever it looks like: in "--seed --json" the value is
            // "--json", which is then refused as a number. Advancing i keeps the loop from reading
            // the value as an option.
            value = arguments[++i];
        }
        if (!found->second(argument, *value)) {
            return {std::nullopt, error};
        }
    }
    // The bankroll loop takes the full price whenever the balance is above 0, without asking
    // whether it covers it, so the deposit has to be a whole number of plays.
    if (options.bankrollCredits && *options.bankrollCredits % kPriceOfPlay != 0) {
        return {std::nullopt, "--bankroll needs a multiple of the price of a play (" + std::to_string(kPriceOfPlay) +
                                  " credits), not " + std::to_string(*options.bankrollCredits)};
    }
    if (options.plotFile && !options.simulatePlays && !options.bankrollCredits) {
        return {std::nullopt, "--plot draws a simulation: give --simulate or --bankroll as well"};
    }
    // main returns right after printing the range, so these options would otherwise be ignored
    // without a word.
    if (options.rangePlays && (options.simulatePlays || options.bankrollCredits || options.plotFile || options.json)) {
        return {std::nullopt,
                "--range prints the range alone: give it without --simulate, --bankroll, --plot or --json"};
    }
    return {options, {}};
}

std::string helpText()
{
    // The limits are spliced in from the constants the parser checks, but the defaults for --seed,
    // --players and --cap are plain text and must be changed together with Options. A parenthesis
    // followed by a quote ends a raw literal, so the one to be printed after a number opens the
    // next literal.
    return R"(Usage: vexhollow-par [OPTION]...
The exact PAR sheet of the Vexhollow slot machine, from the game's own draw, evaluation and
pay schedule, and optionally a simulation that checks it.

With no option it prints the exact sheet: each face's chance, each paying outcome with its
chance, win and share of the return, and the totals (return to player, hit frequency, the
chance of no win, the standard deviation of a play and the volatility index).

  --simulate N       also play N plays (1 to )" +
           std::to_string(kMaxPlays) + R"() through the real draw and
                     evaluation and compare the observed return and hit frequency with the exact
                     ones; the face counts get a chi-square test at 99 % confidence.
  --seed S           seed of the simulated runs, 0 to )" +
           std::to_string(kMaxSeed) + R"( (default 1). The same seed
                     gives the same figures whatever the number of threads.
  --threads T        threads for the simulated runs, 1 to )" +
           std::to_string(kMaxThreads) + R"( (default: the cores).
  --bankroll CREDITS
                     also simulate players who each deposit CREDITS (a multiple of )" +
           std::to_string(kPriceOfPlay) + R"()
                     and play until the balance is 0: the number of plays they get (mean,
                     median, 90th and 99th percentile).
  --players P        players in the bankroll run (default 100000).
  --cap PLAYS        stop a bankroll player after this many plays (default 1000000); the
                     report says how many were stopped so.
  --plot FILE        draw the running return of the simulation against the exact one with its
                     95 % band, and the bankroll histogram, to FILE.png or FILE.svg.
  --range N          print only the range of the return of 95 % of sessions of N plays
                     (1 to )" +
           std::to_string(kMaxRangePlays) + R"(), in percent of the credits played: exact from the
                     distribution of the session's total win, skew-corrected (Cornish-Fisher)
                     from )" +
           std::to_string(vex::kSkewCorrectedRangeFromPlays) +
           R"( plays on, where the two agree within one play's price.
  --json             print the report as JSON instead of text tables.
  -h, --help         print this help and exit.

Options take their value as the next argument or after '=' (--simulate=1000000).
Exit status: 0 on success, 1 if the plot cannot be written, 2 for a bad command line.
)";
}

}  // namespace vex::par
