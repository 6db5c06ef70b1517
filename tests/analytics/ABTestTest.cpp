/*
 * Checks how a player is put in one of two groups at start-up: a stored group is kept, and without
 * one the first random draw after seeding with the local millisecond decides. A helper searches
 * for a millisecond that gives the wanted draw, the fixture sets the clock to it, and then Wake()
 * starts the wrapper. The tests compare the live flag, the stored preference and the dimension
 * event.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/AnalyticsTest.h"
#include "analytics/AnalyticsWrapper.h"
#include "platform/engine/Random.h"
#include "support/AnalyticsEvents.h"
#include "support/CaseName.h"

namespace {

using KaloGame::AnalyticsWrapper;

constexpr int kMillisecondsPerSecond = 1000;

// The first millisecond part of the local time whose seeded first draw puts a new player in group A (or
// not), with the draw that follows it.
struct Millisecond {
    int value;
    float nextDraw;
};

// Tries the seeds 0 to 999 in order, reseeding before each first draw. A draw below 0.5 means
// group A; with groupA false the comparison accepts the first draw of 0.5 or more. The shared
// generator is left changed, so the tests call this before Wake().
Millisecond FirstMillisecondDrawing(bool groupA) {
    for (int ms = 0; ms < kMillisecondsPerSecond; ++ms) {
        engine::Random::Seed(static_cast<uint32_t>(ms));
        if ((engine::Random::Value() < 0.5f) == groupA) {
            // The condition has used up the first draw, so this is the second one for the same
            // seed.
            return {ms, engine::Random::Value()};
        }
    }
    ADD_FAILURE() << "no millisecond draws group " << (groupA ? "A" : "B");
    return {0, 0.0f};
}

class ABTestTest : public analyticstest::AnalyticsTest {
protected:
    // The app starts at a local time whose millisecond part is `ms`, some seconds into a day.
    void StartAtMillisecond(int ms) {
        // A whole number of seconds, so the millisecond part of the sum is exactly ms: 7 gives
        // 1'700'000'123.007.
        constexpr auto kSomeSeconds = std::chrono::seconds(1'700'000'123);
        engine->Time().SetStartWallTime(std::chrono::system_clock::time_point(kSomeSeconds) +
                                        std::chrono::milliseconds(ms));
    }

    static std::vector<nlohmann::json> DimensionEvents() { return testsupport::EventsOfKind("dimension"); }
    static std::vector<nlohmann::json> Tagged(const std::string& group) {
        return {{{"kind", "dimension"}, {"value", group}}};
    }
};

struct StoredCase : testsupport::NamedCase {
    int stored;
    bool useALevel;
    int writtenBack;
};

class ABTestStoredTest : public ABTestTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ABTestStoredTest, AStoredGroupWinsOverTheDrawAndIsWrittenBackAsOneOrZero) {
    const StoredCase& c = GetParam();
    // The draw would put the player in the other group.
    StartAtMillisecond(FirstMillisecondDrawing(!c.useALevel).value);
    prefs().SetInt("AB_UseALevel", c.stored);
    AnalyticsWrapper& wrapper = Wake();
    EXPECT_EQ(wrapper.ABTest.UseALevel.Value(), c.useALevel);
    // The fallback -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs().GetInt("AB_UseALevel", -1), c.writtenBack);
    EXPECT_EQ(DimensionEvents(), Tagged(c.useALevel ? "level-a" : "level-b"));
}

INSTANTIATE_TEST_SUITE_P(Stored, ABTestStoredTest,
                         ::testing::Values(StoredCase{{"FiveReadsTrue"}, 5, true, 1},
                                           StoredCase{{"OneReadsTrue"}, 1, true, 1},
                                           StoredCase{{"NegativeReadsTrue"}, -2, true, 1},
                                           StoredCase{{"ZeroReadsFalse"}, 0, false, 0}),
                         testsupport::CaseName{});

class ABTestFreshInstallTest : public ABTestTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ABTestFreshInstallTest, AFreshInstallDrawsFromTheLocalMillisecondAndStoresTheGroup) {
    const bool groupA = GetParam();
    const Millisecond start = FirstMillisecondDrawing(groupA);
    StartAtMillisecond(start.value);
    AnalyticsWrapper& wrapper = Wake();
    EXPECT_EQ(wrapper.ABTest.UseALevel.Value(), groupA);
    EXPECT_EQ(prefs().GetInt("AB_UseALevel", -1), groupA ? 1 : 0);
    EXPECT_EQ(DimensionEvents(), Tagged(groupA ? "level-a" : "level-b"));
    // Holds if start-up reseeded with the millisecond and took exactly one draw after it.
    EXPECT_EQ(engine::Random::Value(), start.nextDraw) << "the game's later draws follow from the seed";
}

INSTANTIATE_TEST_SUITE_P(Groups, ABTestFreshInstallTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& group) {
                             return std::string(group.param ? "GroupA" : "GroupB");
                         });

}  // namespace
