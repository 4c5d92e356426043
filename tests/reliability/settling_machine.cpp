// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// A machine that settles a new high score on every play, as fast as it can, until it is
// killed, keeping its meters in "vexhollow-meters.txt" beside "Print.txt". It prints each high
// score once the settlement that stored it and the meters has returned.
// With --unprivileged, root first becomes the unprivileged user 65534, to whom a folder of
// mode 0555 is closed.
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/credits.h"
#include "machine/machine.h"
#include "machine_fakes.h"
#include "replayed_rows.h"

int main(int argc, char** argv)
{
    using namespace vex;
    using namespace vex::reliability;
    const bool unprivileged = argc == 3 && std::string_view(argv[2]) == "--unprivileged";
    if (argc != 2 && !unprivileged) {
        std::fprintf(stderr, "usage: settling_machine FOLDER [--unprivileged]\n");
        return 2;
    }
    constexpr uid_t kNobody = 65534;
    if (unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        std::fprintf(stderr, "settling_machine: could not drop root\n");
        return 2;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::filesystem::current_path(argv[1]);

    SilentView view;
    InstantCues cues;
    test::ReplayedRows draw(kEveryPlayWins);
    Machine machine(view, cues, draw, QStringLiteral("Print.txt"), QStringLiteral("vexhollow-meters.txt"));
    machine.startRun();
    // Enough money that the first settlement already beats the stored high score.
    const MoneyButton& hundred = kMoneyButtons.back();
    while (machine.state().credits <= machine.state().highScore + kPriceOfPlay) {
        machine.deposit(hundred);
    }
    for (;;) {
        machine.pressPlay();
        const std::string line = std::to_string(machine.state().highScore) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) < 0) {
            return 1;
        }
    }
}
