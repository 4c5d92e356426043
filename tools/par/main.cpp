// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// vexhollow-par: the exact PAR sheet of the game and simulations that check it.
#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "bankroll.h"
#include "options.h"
#include "par_sheet.h"
#include "plot.h"
#include "progress_bar.h"
#include "report.h"
#include "rules/session_odds.h"
#include "simulator.h"

using namespace vex::par;

// Turns the command line into the help text, a session return range on its own, or the exact sheet
// with optional simulations and a plot. The sheet is computed first, each requested run fills its
// optional, and one ReportInput hands whatever exists to the text or JSON report. The plot comes
// last and draws from the same results, so nothing is simulated twice.
int main(int argc, char** argv)
{
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "vexhollow-par: %s\nTry 'vexhollow-par --help' for the options.\n", parsed.error.c_str());
        return 2;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::cout << helpText();
        return 0;
    }

    // Returns before the sheet is computed, since the range needs none of it.
    if (options.rangePlays) {
        const std::int64_t plays = *options.rangePlays;
        const vex::ReturnRange range = vex::sessionReturnRange(plays);
        std::printf(
            "95 %% of sessions of %lld %s return %.2f %% to %.2f %% of the credits played (long run: %.4f %%)\n",
            static_cast<long long>(plays), plays == 1 ? "play" : "plays", range.lowPercent, range.highPercent,
            vex::longRunReturnPercent());
        return 0;
    }

    const ParSheet sheet = computeParSheet();
    std::optional<SimulationResult> simulation;
    if (options.simulatePlays) {
        // The bar's scope ends with the run, before the report is printed.
        ProgressBar bar("simulating");
        simulation =
            simulate(*options.simulatePlays, options.seed, options.threads, [&](double done) { bar.update(done); });
    }
    std::optional<BankrollResult> bankroll;
    if (options.bankrollCredits) {
        ProgressBar bar("bankroll");
        bankroll = simulateBankroll(*options.bankrollCredits, options.players, options.cap, options.seed,
                                    options.threads, [&](double done) { bar.update(done); });
    }

    // Null stands for a run that was not asked for. The pointers lead into the two optionals
    // above, which must stay unchanged while input is in use.
    const ReportInput input{sheet, options.seed, simulation ? &*simulation : nullptr, bankroll ? &*bankroll : nullptr};
    // Flushed here so that the report is already out if the plot then fails.
    std::cout << (options.json ? jsonReport(input) : textReport(input)) << std::flush;

    if (options.plotFile) {
        // Drawing needs fonts but no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            // Must come before QGuiApplication, which chooses its platform plugin when
            // constructed. A value set by the user is kept.
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QGuiApplication application(argc, argv);
        if (const auto error = writePlot(*options.plotFile, sheet, input.simulation, input.bankroll)) {
            std::fprintf(stderr, "vexhollow-par: %s\n", error->c_str());
            return 1;
        }
    }
    return 0;
}
