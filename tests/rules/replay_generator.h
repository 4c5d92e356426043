#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vex::test {

// u in the middle of the given sixth of [0, 1), so that the whole part of u x 6 is `sixth`.
inline double uOfSixth(int sixth) { return (sixth + 0.5) / 6.0; }

inline std::vector<double> valuesOfSixths(std::initializer_list<int> sixths)
{
    std::vector<double> values;
    for (const int sixth : sixths) {
        values.push_back(uOfSixth(sixth));
    }
    return values;
}

// Stands in for the random generator: hands out a fixed list of values and counts them.
// Asking for more than the list holds fails the test.
class ReplayGenerator {
public:
    explicit ReplayGenerator(std::vector<double> values = {}) : values_(std::move(values)) {}

    static ReplayGenerator ofSixths(std::initializer_list<int> sixths)
    {
        return ReplayGenerator(valuesOfSixths(sixths));
    }

    double operator()()
    {
        if (taken_ == values_.size()) {
            ADD_FAILURE() << "the draw asked for a value beyond the " << values_.size() << " replayed";
            return 0.0;
        }
        return values_[taken_++];
    }

    std::size_t taken() const { return taken_; }
    std::size_t left() const { return values_.size() - taken_; }

private:
    std::vector<double> values_;
    std::size_t taken_ = 0;
};

}  // namespace vex::test
