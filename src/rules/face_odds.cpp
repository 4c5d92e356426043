// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "face_odds.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "draw.h"

namespace vex {

namespace {

// Replays a path of sixths (0..5) and extends it with 0 when the draw asks for more.
class ReplayingGenerator {
public:
    explicit ReplayingGenerator(std::vector<int>& path) : path_(path) {}

    double operator()()
    {
        if (taken_ == path_.size()) {
            path_.push_back(0);
        }
        return (path_[taken_++] + 0.5) / kFaceCount;
    }

    std::size_t taken() const { return taken_; }

private:
    std::vector<int>& path_;
    std::size_t taken_ = 0;
};

struct Branch {
    Face face;
    std::size_t depth;  // generator values taken
};

// Steps to the next path in depth-first order; false once every path has been visited.
bool advance(std::vector<int>& path)
{
    while (!path.empty() && ++path.back() == kFaceCount) {
        path.pop_back();
    }
    return !path.empty();
}

std::uint64_t power(std::uint64_t base, std::size_t exponent)
{
    std::uint64_t result = 1;
    for (std::size_t i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

}  // namespace

FaceOdds exactFaceOdds()
{
    std::vector<Branch> branches;
    std::vector<int> path;
    do {
        ReplayingGenerator next(path);
        const Face face = drawFace(next);
        path.resize(next.taken());
        branches.push_back({face, next.taken()});
    } while (advance(path));

    std::size_t deepest = 0;
    for (const Branch& branch : branches) {
        deepest = std::max(deepest, branch.depth);
    }
    // A branch that takes d values has the chance 6^-d = 6^(deepest - d) / 6^deepest.
    FaceOdds odds;
    odds.denominator = power(kFaceCount, deepest);
    for (const Branch& branch : branches) {
        odds.numerator[static_cast<std::size_t>(branch.face)] += power(kFaceCount, deepest - branch.depth);
    }
    std::uint64_t common = odds.denominator;
    for (const std::uint64_t n : odds.numerator) {
        common = std::gcd(common, n);
    }
    odds.denominator /= common;
    for (std::uint64_t& n : odds.numerator) {
        n /= common;
    }
    return odds;
}

}  // namespace vex
