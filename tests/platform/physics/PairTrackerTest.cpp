/*
 * Checks how a tracker turns the list of touching pairs given at each step into began, continued
 * and ended reports. Step feeds one list to the tracker and returns the reports as short strings,
 * so a test reads as a sequence of steps compared with the expected text. The tracker remembers
 * the previous step's pairs, so the order of the calls decides what is reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PairTracker.h"

namespace {

using engine::ColliderPair;
using engine::PairChange;
using engine::PairTracker;
using ::testing::ElementsAre;

// The order of the two keys is kept: Pair(2, 1) and Pair(1, 2) are different pairs.
ColliderPair Pair(uint64_t first, uint64_t second) {
    ColliderPair pair;
    pair.first = first;
    pair.second = second;
    return pair;
}

// Each change as "first-second:B|C|E", in the order reported.
std::vector<std::string> Step(PairTracker& tracker, std::vector<ColliderPair> current) {
    std::vector<std::string> changes;
    tracker.Update(current, [&](const ColliderPair& pair, PairChange change) {
        const char* code = change == PairChange::Began ? "B" : change == PairChange::Continued ? "C" : "E";
        changes.push_back(std::to_string(pair.first) + "-" + std::to_string(pair.second) + ":" + code);
    });
    return changes;
}

TEST(PairTrackerTest, PairsBeginContinueAndEndInKeyOrderWhateverTheInputOrder) {
    PairTracker tracker;
    // Sorted by the first key, then by the second, whatever kind of change is reported: ended and
    // new pairs are merged into the same order.
    EXPECT_THAT(Step(tracker, {Pair(2, 1), Pair(1, 5), Pair(1, 3)}), ElementsAre("1-3:B", "1-5:B", "2-1:B"));
    EXPECT_THAT(Step(tracker, {Pair(1, 5), Pair(3, 1), Pair(2, 1)}),
                ElementsAre("1-3:E", "1-5:C", "2-1:C", "3-1:B"));
    EXPECT_THAT(Step(tracker, {}), ElementsAre("1-5:E", "2-1:E", "3-1:E"));
    EXPECT_EQ(tracker.Size(), 0u);
}

TEST(PairTrackerTest, PairRepeatedInOneStepIsReportedOnce) {
    PairTracker tracker;
    EXPECT_THAT(Step(tracker, {Pair(1, 2), Pair(3, 4), Pair(1, 2), Pair(1, 2)}),
                ElementsAre("1-2:B", "3-4:B"));
    // Repeats must not turn into a second report, nor make a pair that continues look new.
    EXPECT_THAT(Step(tracker, {Pair(3, 4), Pair(1, 2), Pair(3, 4)}), ElementsAre("1-2:C", "3-4:C"));
    EXPECT_EQ(tracker.Size(), 2u);
}

TEST(PairTrackerTest, ForgottenColliderEndsWithoutReportAndBeginsAgainLater) {
    PairTracker tracker;
    Step(tracker, {Pair(1, 2), Pair(3, 1), Pair(3, 4)});

    // Drops the pairs with 1 on either side, 1-2 and 3-1, and leaves 3-4.
    tracker.Forget(1);

    EXPECT_EQ(tracker.Size(), 1u);
    // 3-1 is absent and yet gets no end report, while 1-2 counts as new although the last step had
    // it.
    EXPECT_THAT(Step(tracker, {Pair(1, 2), Pair(3, 4)}), ElementsAre("1-2:B", "3-4:C"));
}

}  // namespace
