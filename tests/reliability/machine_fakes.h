// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/ports.h"
#include "paying_rows.h"

namespace vex::reliability {

// Stand-ins for the window and the sound where a test is about files only.
class SilentView final : public MachineView {
public:
    void hidePayTable() override {}
    void hideMoneyButton(const MoneyButton&) override {}
    void showPricePanel() override {}
    void writeCounter(Counter, const std::string&) override {}
    void showReelSlot(int, int) override {}
    void playSettled(const SettledPlay&) override {}
    void endProgram() override {}
};

class InstantCues final : public CuePlayer {
public:
    void play(Cue) override {}
};

// Five of a kind of face 0, play after play: every play wins 250, so the balance after each
// charge beats the last and every settlement writes a new high score.
inline const std::vector<std::string> kEveryPlayWins{test::kLowFiveRow};

}  // namespace vex::reliability
