/*
 * Checks the callbacks that an AnimationEvent component runs when OnAnimFinished is called on it:
 * their order, removal by token, an empty list, and removal from inside a callback. The tests
 * subscribe lambdas that append a word to calls, trigger the end by hand and compare the words, so
 * no animation has to play.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnimationEvent.h"
#include "support/EngineFixture.h"

namespace {

using KaloGame::AnimationEvent;
using ::testing::ElementsAre;

class AnimationEventTest : public testsupport::EngineTest {
protected:
    AnimationEvent& relay = scene().CreateObject("Tip").AddComponent<AnimationEvent>();
    std::vector<std::string> calls;
};

TEST_F(AnimationEventTest, EndCallsEverySubscriberInSubscriptionOrder) {
    relay.onAnimFinished.Add([this] { calls.push_back("first"); });
    relay.onAnimFinished.Add([this] { calls.push_back("second"); });
    relay.OnAnimFinished();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST_F(AnimationEventTest, RemovedSubscriberIsNoLongerCalled) {
    const auto token = relay.onAnimFinished.Add([this] { calls.push_back("gone"); });
    relay.onAnimFinished.Add([this] { calls.push_back("kept"); });
    EXPECT_TRUE(relay.onAnimFinished.Remove(token));
    // A token is good for one removal: using it again reports false and leaves the other
    // subscriber alone.
    EXPECT_FALSE(relay.onAnimFinished.Remove(token));
    relay.OnAnimFinished();
    EXPECT_THAT(calls, ElementsAre("kept"));
}

TEST_F(AnimationEventTest, EndWithoutSubscribersDoesNothing) {
    relay.OnAnimFinished();
    EXPECT_EQ(relay.onAnimFinished.Count(), 0u);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AnimationEventTest, SubscriberRemovingItselfDuringTheCallStillLetsTheOthersRun) {
    // Captured by reference below, because the token is known only once Add has returned.
    AnimationEvent::Callbacks::Token self = 0;
    self = relay.onAnimFinished.Add([&] {
        calls.push_back("once");
        relay.onAnimFinished.Remove(self);
    });
    relay.onAnimFinished.Add([this] { calls.push_back("always"); });
    relay.OnAnimFinished();
    relay.OnAnimFinished();
    // The first end runs both callbacks, the second only the one that stayed.
    EXPECT_THAT(calls, ElementsAre("once", "always", "always"));
}

}  // namespace
