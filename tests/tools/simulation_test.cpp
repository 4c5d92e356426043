// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "bankroll.h"
#include "par_sheet.h"
#include "play.h"
#include "simulator.h"
#include "statistics.h"

namespace vex::par {
namespace {

constexpr std::uint64_t kMillion = 1'000'000;

const ParSheet& sheet()
{
    static const ParSheet computed = computeParSheet();
    return computed;
}

void expectSameSimulation(const SimulationResult& a, const SimulationResult& b)
{
    EXPECT_EQ(a.plays, b.plays);
    EXPECT_EQ(a.hits, b.hits);
    EXPECT_EQ(a.winSum, b.winSum);
    EXPECT_EQ(a.winSquaredSum, b.winSquaredSum);
    EXPECT_EQ(a.faceCounts, b.faceCounts);
    EXPECT_EQ(a.blockWins, b.blockWins);
}

TEST(Simulation, AMillionPlaysLandWithinFourStandardErrorsOfTheExactFigures)
{
    const SimulationResult result = simulate(kMillion, 20260101, 2);
    const Estimate rtp = estimateRtp(result, sheet());
    const Estimate hits = estimateHitFrequency(result, sheet());
    EXPECT_LT(std::abs(rtp.z), 4.0) << "observed " << rtp.observed << " exact " << rtp.exact;
    EXPECT_LT(std::abs(hits.z), 4.0) << "observed " << hits.observed << " exact " << hits.exact;
    EXPECT_LT(rtp.low, rtp.observed);
    EXPECT_GT(rtp.high, rtp.observed);
    EXPECT_TRUE(faceChiSquare(result, sheet()).consistent);
}

TEST(Simulation, CountsEveryPlayAndEveryReel)
{
    // A count that is not a whole number of blocks, so the last block is a short one.
    const std::uint64_t plays = 3 * kPlaysPerBlock + 17;
    const SimulationResult result = simulate(plays, 5, 2);
    EXPECT_EQ(result.plays, plays);
    EXPECT_EQ(std::accumulate(result.faceCounts.begin(), result.faceCounts.end(), std::uint64_t{0}), 5 * plays);
    EXPECT_EQ(result.blockWins.size(), 4U);
    EXPECT_EQ(std::accumulate(result.blockWins.begin(), result.blockWins.end(), std::uint64_t{0}), result.winSum);
    EXPECT_LE(result.hits, plays);
}

TEST(Simulation, TheSameSeedGivesTheSameResultOnOneOrTwoThreads)
{
    const SimulationResult oneThread = simulate(200'000, 42, 1);
    expectSameSimulation(oneThread, simulate(200'000, 42, 1));
    expectSameSimulation(oneThread, simulate(200'000, 42, 2));
    expectSameSimulation(oneThread, simulate(200'000, 42, 3));
}

// The simulation the plain way: every block on its own generator, one play after another.
SimulationResult playedOneByOne(std::uint64_t plays, std::uint64_t seed)
{
    SimulationResult result;
    result.plays = plays;
    for (std::uint64_t block = 0; block * kPlaysPerBlock < plays; ++block) {
        SeededGenerator next(blockSeed(seed, Stream::Plays, block));
        std::uint64_t blockWin = 0;
        for (std::uint64_t i = block * kPlaysPerBlock; i < std::min(plays, (block + 1) * kPlaysPerBlock); ++i) {
            const Row row = drawRow(next);
            for (const Face face : row) {
                ++result.faceCounts[static_cast<std::size_t>(face)];
            }
            const auto win = static_cast<std::uint64_t>(winOf(row));
            result.hits += win > 0 ? 1 : 0;
            result.winSquaredSum += win * win;
            blockWin += win;
        }
        result.winSum += blockWin;
        result.blockWins.push_back(blockWin);
    }
    return result;
}

TEST(Simulation, GivesExactlyThePlaysOfEachBlocksGeneratorOneByOne)
{
    // Blocks are played eight at a time where the CPU allows: a whole group, then a group of
    // fewer blocks whose last is short.
    for (const std::uint64_t plays : {std::uint64_t{1}, 8 * kPlaysPerBlock, 11 * kPlaysPerBlock + 17}) {
        SCOPED_TRACE(::testing::Message() << plays << " plays");
        expectSameSimulation(simulate(plays, 77, 2), playedOneByOne(plays, 77));
    }
}

TEST(Simulation, DifferentSeedsGiveDifferentPlays)
{
    EXPECT_NE(simulate(100'000, 1, 1).faceCounts, simulate(100'000, 2, 1).faceCounts);
}

TEST(Bankroll, APlayerCanLoseAtMostThePricePerPlay)
{
    const BankrollResult result = simulateBankroll(1000, 2000, kMillion, 3, 2);
    ASSERT_EQ(result.plays.size(), 2000U);
    EXPECT_GE(*std::min_element(result.plays.begin(), result.plays.end()), 100U);
    EXPECT_EQ(result.capped, 0U);
    EXPECT_LE(result.median, result.percentile90);
    EXPECT_LE(result.percentile90, result.percentile99);
    EXPECT_GE(result.mean, 100.0);
}

TEST(Bankroll, MeanPlaysMatchTheExpectedLossPerPlay)
{
    // Until ruin the balance falls by price - RTP per play on average (Wald's identity), so
    // with no cap the mean length is near credits / (price - RTP); an overshoot below 0 is
    // impossible, since every amount is a multiple of the price.
    const BankrollResult result = simulateBankroll(1000, 20'000, kMillion, 9, 2);
    const double lossPerPlay = static_cast<double>(sheet().price) - sheet().rtpCredits().value();
    EXPECT_NEAR(result.mean, 1000 / lossPerPlay, 0.03 * 1000 / lossPerPlay);
}

TEST(Bankroll, TheCapStopsPlayersAndIsReported)
{
    const BankrollResult result = simulateBankroll(10'000, 100, 5, 3, 2);
    EXPECT_EQ(result.capped, 100U);
    EXPECT_TRUE(std::all_of(result.plays.begin(), result.plays.end(), [](std::uint64_t n) { return n == 5; }));
}

TEST(Bankroll, TheSameSeedGivesTheSamePlayersOnOneOrTwoThreads)
{
    EXPECT_EQ(simulateBankroll(500, 1000, kMillion, 8, 1).plays, simulateBankroll(500, 1000, kMillion, 8, 2).plays);
}

}  // namespace
}  // namespace vex::par
