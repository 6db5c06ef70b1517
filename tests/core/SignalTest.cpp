/*
 * A signal calls its subscribers on each notification for as long as the subscription object that
 * Subscribe returned is alive and has not been unsubscribed. The fixture's Record appends a name
 * and the received value to one shared list, so a single comparison shows who was called, with
 * what and in which order. The lifetime test stands outside the fixture because it has to destroy
 * the owner halfway.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Signal.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Owner {
public:
    using Changed = KaloGame::Signal<Owner, int>;
    Changed changed;
    void Raise(int value) { changed.Notify(value); }
};

class SignalTest : public ::testing::Test {
protected:
    Owner::Changed::Subscription Record(std::string name) {
        return owner.changed.Subscribe(
            [this, name](int value) { calls.push_back(name + std::to_string(value)); });
    }

    Owner owner;
    std::vector<std::string> calls;
};

TEST_F(SignalTest, CallsSubscribersInTheOrderTheySubscribed) {
    auto b = Record("b");
    auto a = Record("a");
    owner.Raise(3);
    owner.Raise(3);
    EXPECT_THAT(calls, ElementsAre("b3", "a3", "b3", "a3"));
}

TEST_F(SignalTest, ASubscriptionEndsWhenUnsubscribedOrGone) {
    auto a = Record("a");
    std::optional<Owner::Changed::Subscription> b = Record("b");
    auto c = Record("c");
    a.Unsubscribe();
    b.reset();
    owner.Raise(1);
    EXPECT_THAT(calls, ElementsAre("c1"));
}

TEST_F(SignalTest, AMovedSubscriptionStaysSubscribed) {
    auto a = Record("a");
    Owner::Changed::Subscription moved = std::move(a);
    // The moved-from object no longer holds the subscription, so unsubscribing it leaves the
    // callback in place.
    a.Unsubscribe();
    owner.Raise(2);
    EXPECT_THAT(calls, ElementsAre("a2"));
}

TEST_F(SignalTest, ChangesDuringANotificationTakeEffectSafely) {
    std::optional<Owner::Changed::Subscription> later;
    std::optional<Owner::Changed::Subscription> added;
    auto first = owner.changed.Subscribe([&](int value) {
        calls.push_back("first" + std::to_string(value));
        later.reset();
        if (!added) {
            added = Record("added");
        }
    });
    later = Record("later");
    // In this round `first` drops `later` before its turn and adds `added`, which has to wait for
    // the next round. That leaves just "first1" here.
    owner.Raise(1);
    owner.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first1", "first2", "added2"));
}

TEST(SignalLifetimeTest, ASubscriptionMayOutliveItsSignal) {
    auto owner = std::make_unique<Owner>();
    int calls = 0;
    auto subscription = owner->changed.Subscribe([&](int) { ++calls; });
    owner.reset();
    subscription.Unsubscribe();
    EXPECT_EQ(calls, 0);
}

}  // namespace
