#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "machine/ports.h"

namespace vex::reliability {

// Stand-ins for the window and the sound where a test is about files only.
class SilentView final : public MachineView {
public:
    void PAY() override {}
    void hideMoneyButton(const MoneyButton&) override {}
    void showPricePanel() override {}
    void writeCounter(Counter, const std::string&) override {}
    void showReelSlot(int, int) override {}
    void endProgram() override {}
};

class InstantCues final : public CuePlayer {
public:
    void setUp() override {}
    void PlayCue(std::string_view) override {}
};

// Draws the same row every play: each face of the row is a Low face or the first draw of
// another, so one value per reel is enough.
class FixedRow final : public RandomSource {
public:
    // A row of Low faces (0, 2 or 5), reel 1 first.
    explicit FixedRow(std::array<int, 5> lowFaces)
    {
        for (std::size_t i = 0; i < lowFaces.size(); ++i) {
            draws_[i] = (lowFaces[i] + 0.5) / 6.0;
        }
    }
    void seed(double) override { next_ = 0; }
    double next() override
    {
        const double u = draws_[next_];
        next_ = (next_ + 1) % draws_.size();
        return u;
    }

private:
    std::array<double, 5> draws_{};
    std::size_t next_ = 0;
};

// Five of a kind of face 0: every play wins 250, so the balance after each charge beats
// the last and every settlement writes a new high score.
inline FixedRow everyPlayWins() { return FixedRow({0, 0, 0, 0, 0}); }

}  // namespace vex::reliability
