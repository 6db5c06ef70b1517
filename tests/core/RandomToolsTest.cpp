/*
 * Checks the random picking helpers: an index, one element, one element by weight, and several
 * distinct elements. Single draws cannot be predicted, so the tests repeat them and check what
 * must hold for each draw, collect the results in sets to show that every outcome is reachable, or
 * compare a frequency with wide bounds. Where the input leaves one possible outcome, that exact
 * value is expected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/RandomTools.h"
#include "platform/engine/Log.h"
#include "support/CaseName.h"

namespace {

using KaloGame::RandomTools;
using ::testing::Each;
using ::testing::Ge;
using ::testing::Lt;

// Draws are seeded from the clock, so each property is checked over many picks.
constexpr int kPicks = 200;

TEST(RandomToolsTest, PickRandomIndexStaysInRangeAndIsZeroForCountsOneAndZero) {
    std::set<int> seen;
    for (int i = 0; i < kPicks; ++i) {
        seen.insert(RandomTools::PickRandomIndex(4));
        EXPECT_EQ(RandomTools::PickRandomIndex(1), 0);
        EXPECT_EQ(RandomTools::PickRandomIndex(0), 0);
    }
    // Equality checks both directions: nothing outside 0 to 3 was drawn and none of the four was
    // missed. With even picks, the chance of missing a given index in 200 draws is 0.75 to the
    // power 200, which is negligible.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

// A negative count is reported, and the result is still 0, the same as for an empty range.
TEST(RandomToolsTest, NegativeCountIsReportedAndGivesZero) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(RandomTools::PickRandomIndex(-3), 0);
    EXPECT_TRUE(log->Contains("RandomTools.PickRandomIndex: count -3 is negative"));
}

TEST(RandomToolsTest, PickRandomOneReachesEveryElementOfArraysAndLists) {
    const int array[] = {7, 8, 9};
    const std::vector<std::string> list{"a", "b"};
    std::set<int> fromArray;
    std::set<std::string> fromList;
    for (int i = 0; i < kPicks; ++i) {
        fromArray.insert(RandomTools::PickRandomOne(array));
        fromList.insert(RandomTools::PickRandomOne(list));
    }
    EXPECT_EQ(fromArray, (std::set<int>{7, 8, 9}));
    EXPECT_EQ(fromList, (std::set<std::string>{"a", "b"}));
}

TEST(RandomToolsTest, PickingFromNothingIsReported) {
    engine::ScopedLogCapture log;
    const std::vector<int> none;
    // With nothing to pick, the result is 0 for int, with and without weights. Weights that have
    // no values to go with them do not hide the problem, so both calls are reported.
    EXPECT_EQ(RandomTools::PickRandomOne(none), 0);
    EXPECT_EQ(RandomTools::PickRandomOne(none, std::array{1, 2}), 0);
    EXPECT_EQ(log->Count("RandomTools.PickRandomOne: no values to pick from"), 2u);
}

struct WeightCase : testsupport::NamedCase {
    std::vector<std::string> values;
    std::vector<int> weights;
    // The value that every one of the draws must return.
    std::string always;
};

class WeightedPickTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightedPickTest, AlwaysPicksTheOnlyPossibleValue) {
    const WeightCase& c = GetParam();
    for (int i = 0; i < kPicks; ++i) {
        EXPECT_EQ(RandomTools::PickRandomOne(c.values, c.weights), c.always);
    }
}

// Weights of {0, 0, 5} for two values put the whole weight on index 2, past the end, and the pick
// falls back to the last value. With {-1, 5} the first value wins although the second has the
// larger weight. Empty weights act like zeros and give the first value.
INSTANTIATE_TEST_SUITE_P(
    Weights, WeightedPickTest,
    ::testing::Values(WeightCase{"OnlyTheLastWeighs", {"a", "b", "c"}, {0, 0, 5}, "c"},
                      WeightCase{"AllZeroPicksTheFirst", {"a", "b", "c"}, {0, 0, 0}, "a"},
                      WeightCase{"NoWeightsPicksTheFirst", {"a", "b"}, {}, "a"},
                      WeightCase{"WeightBeyondTheValuesPicksTheLast", {"a", "b"}, {0, 0, 5}, "b"},
                      WeightCase{"NegativeWeightPicksTheFirst", {"a", "b"}, {-1, 5}, "a"}),
    testsupport::CaseName{});

TEST(RandomToolsTest, WeightedPickFollowsTheWeights) {
    const std::vector<char> values{'x', 'y'};
    const std::array weights{1, 3};
    int y = 0;
    // Three quarters of the weight lies on 'y'. The standard deviation for 4000 draws is about 27,
    // so a bound 300 away from the mean is some 11 deviations out.
    constexpr int kMany = 4000;
    for (int i = 0; i < kMany; ++i) {
        y += RandomTools::PickRandomOne(values, weights) == 'y' ? 1 : 0;
    }
    // Expected 3000; the bounds are far outside any plausible spread.
    EXPECT_GT(y, 2700);
    EXPECT_LT(y, 3300);
}

struct PickManyCase : testsupport::NamedCase {
    int asked;
    // Differs from asked when asked is negative or reaches the number of values.
    size_t returned;
};

class PickRandomTest : public ::testing::TestWithParam<PickManyCase> {};

TEST_P(PickRandomTest, ReturnsDistinctElementsOneFewerWhenAllAreAsked) {
    const std::array values{10, 11, 12, 13, 14};
    for (int i = 0; i < kPicks; ++i) {
        const std::vector<int> picked = RandomTools::PickRandom(values, GetParam().asked);
        EXPECT_EQ(picked.size(), GetParam().returned);
        // The source values differ from one another, so a set as large as the result means that no
        // element was picked twice.
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
        EXPECT_THAT(picked, Each(Ge(10)));
        EXPECT_THAT(picked, Each(Lt(15)));
    }
}

// The result is capped at one less than the five values, so asking for 5 or 9 gives 4 while 3
// gives 3. Zero and negative requests give an empty result.
INSTANTIATE_TEST_SUITE_P(Counts, PickRandomTest,
                         ::testing::Values(PickManyCase{"AllGiveOneFewer", 5, 4},
                                           PickManyCase{"MoreThanAllGiveOneFewer", 9, 4},
                                           PickManyCase{"Three", 3, 3}, PickManyCase{"One", 1, 1},
                                           PickManyCase{"None", 0, 0}, PickManyCase{"Negative", -2, 0}),
                         testsupport::CaseName{});

TEST(RandomToolsTest, PickRandomOrderIsShuffled) {
    const std::array values{1, 2, 3, 4, 5};
    // Vectors compare element by element, so {1, 2, 3} and {3, 2, 1} count as two orders.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < kPicks; ++i) {
        orders.insert(RandomTools::PickRandom(values, 3));
    }
    // 60 orders are possible; a shuffle that always kept the same first element would give at most 12.
    EXPECT_GT(orders.size(), 12u);
}

}  // namespace
