/*
 * Exercises an event bus that calls bound methods by event name: what registering an object binds,
 * the order in which a send calls listeners, and what follows when a listener throws, is destroyed
 * or alters the bindings during a send. Tests register objects, send a name and then read two
 * records. Listeners append to journal as they run, and log captures what the bus reports. Both
 * grow through a test, so one with several phases either clears them between sends or expects
 * running totals.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BusTest.h"
#include "core/Singleton.h"

namespace coretest {
namespace {

using KaloGame::CollectionModifiedError;
using KaloGame::EventManager;
using KaloGame::GEventMethod;
using KaloGame::GEventMethodAttribute;
using KaloGame::Singleton;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Counts lines of Error level alone, so a line of another level does not disturb the tests that
// compare this number.
size_t Errors(const engine::CaptureLogSink& sink) {
    return static_cast<size_t>(
        std::count_if(sink.Lines().begin(), sink.Lines().end(),
                      [](const engine::LogLine& l) { return l.level == engine::LogLevel::Error; }));
}

// One send after two registrations must give two journal entries, not four. The empty log shows
// that the repeat is accepted silently.
TEST_F(BusTest, RegisteringAnObjectTwiceBindsEachTaggedMethodOnce) {
    auto a = MakeListener("a");
    bus().Register(a);
    bus().Register(a);
    bus().Send("CoinChanged");
    EXPECT_THAT(journal, ElementsAre("a.OnCoin", "a.OnCoinAgain"));
    EXPECT_TRUE(log->Lines().empty());
}

// b is registered first although a is made first, so the expected order can come only from
// registration. Both objects keep their own entries for the same methods, since a duplicate means
// the same object and the same method.
TEST_F(BusTest, ListenersRunInRegistrationOrderOneEachPerObjectAndMethod) {
    auto a = MakeListener("a");
    auto b = MakeListener("b");
    bus().Register(b);
    bus().Register(a);
    bus().Send("CoinChanged");
    EXPECT_THAT(journal, ElementsAre("b.OnCoin", "b.OnCoinAgain", "a.OnCoin", "a.OnCoinAgain"));
}

// The send without a datum must report the listener it skips, and the report names the event.
// Afterwards an int and a string both reach the same listener, so the datum's type is not fixed by
// the event.
TEST_F(BusTest, AOneParameterListenerRunsOnlyWithADatum) {
    auto a = MakeListener("a");
    bus().Register(a);
    bus().Send("Data");
    EXPECT_THAT(journal, IsEmpty());
    ASSERT_EQ(Errors(*log), 1u);
    EXPECT_THAT(log->Lines()[0].text, HasSubstr("\"Data\""));

    bus().Send("Data", 7);
    bus().Send("Data", std::string("seven"));
    // The method with two parameters is never bound.
    EXPECT_THAT(journal, ElementsAre("a.OnData:7", "a.OnData:seven"));
    // Still the one error from the first send; the two sends with a datum add none.
    EXPECT_EQ(Errors(*log), 1u);
}

TEST_F(BusTest, ANoParameterListenerSentADatumIsAnErrorAndDoesNotRun) {
    bus().Register(MakeListener("a"));
    bus().Send("CoinChanged", 1);
    EXPECT_THAT(journal, IsEmpty());
    // OnCoin and OnCoinAgain are both bound to this name and each mismatch is reported, so one
    // send gives two errors.
    EXPECT_EQ(Errors(*log), 2u);
}

// Declares no method list, so whatever is bound for it has to come from the list of Listener.
class DerivedListener : public Listener {
public:
    using Listener::Listener;
};

// Has a method called OnCoin but no list, which shows that a method's name alone binds nothing.
class Untagged {
public:
    void OnCoin() { ++calls; }
    int calls = 0;
};

TEST_F(BusTest, AClassWithoutItsOwnListUsesItsBasesAndAClassWithNoneBindsNothing) {
    bus().Register(std::make_shared<DerivedListener>("d", journal));
    auto untagged = std::make_shared<Untagged>();
    bus().Register(untagged);
    bus().Send("CoinChanged");
    EXPECT_THAT(journal, ElementsAre("d.OnCoin", "d.OnCoinAgain"));
    EXPECT_EQ(untagged->calls, 0);
}

// Lists one method under two event names. The order of the list matters: CoinChanged comes first
// and is the binding that survives.
class TaggedTwice {
public:
    int calls = 0;
    void OnCoin() { ++calls; }

    static std::vector<GEventMethod<TaggedTwice>> GEventMethods() {
        return {{GEventMethodAttribute("CoinChanged"), &TaggedTwice::OnCoin},
                {GEventMethodAttribute("GoldChanged"), &TaggedTwice::OnCoin}};
    }
};

// The error is already there before any send, so the second tag is refused during registration.
// The logged name tells which tag was dropped, and the total of 1 after sending both names shows
// that just one of them reached the method.
TEST_F(BusTest, AMethodListedUnderASecondTagIsBoundUnderItsFirstOnly) {
    auto twice = std::make_shared<TaggedTwice>();
    bus().Register(twice);
    ASSERT_EQ(Errors(*log), 1u);
    EXPECT_THAT(log->Lines()[0].text, HasSubstr("TaggedTwice"));
    EXPECT_THAT(log->Lines()[0].text, HasSubstr("\"GoldChanged\""));
    bus().Send("GoldChanged");
    bus().Send("CoinChanged");
    EXPECT_EQ(twice->calls, 1);
}

TEST_F(BusTest, RegisteringNoObjectIsAnErrorAndBindsNothing) {
    // The pointer is empty but still typed as Listener, a class that has methods to bind, so the
    // error is due to the missing object.
    bus().Register(std::shared_ptr<Listener>());
    EXPECT_EQ(Errors(*log), 1u);
}

// Two names are sent because the object is bound under more than one, and removal has to cover
// them all.
TEST_F(BusTest, UnregisterRemovesOnlyThatObjectsListeners) {
    auto a = MakeListener("a");
    auto b = MakeListener("b");
    bus().Register(a);
    bus().Register(b);
    bus().Unregister(a);
    bus().Send("CoinChanged");
    bus().Send("Data", 1);
    EXPECT_THAT(journal, ElementsAre("b.OnCoin", "b.OnCoinAgain", "b.OnData:1"));
}

TEST_F(BusTest, AListenerKeepsItsPlainObjectAliveUntilUnregistered) {
    auto a = MakeListener("a");
    const std::weak_ptr<Listener> watch = a;
    bus().Register(a);
    // Drops the test's own strong reference. From here the bus alone keeps the object alive.
    a.reset();
    EXPECT_FALSE(watch.expired());
    // The pointer made by lock() is a temporary that ends with this statement, so once the bus has
    // let go nothing holds the object.
    bus().Unregister(watch.lock());
    EXPECT_TRUE(watch.expired());
}

// Components are registered by reference and belong to the scene, so unlike a plain object they
// can vanish while still bound. The bus then keeps a dead entry until some Unregister call sweeps
// it out.
TEST_F(BusTest, UnregisteringAnyObjectDropsTheListenersOfDestroyedComponents) {
    engine::SceneObject& object = scene().CreateObject("Listener");
    auto& component = object.AddComponent<HookComponent>();
    component.action = [this] { journal.push_back("component"); };
    bus().Register(component);
    bus().Register(JournalHook("plain"));
    bus().Send("Fire");
    EXPECT_THAT(journal, ElementsAre("component", "plain"));

    scene().Destroy(object);
    Frames(1);
    journal.clear();
    // Not yet unregistered: reaching the destroyed component is a logged error, not a crash.
    bus().Send("Fire");
    EXPECT_THAT(journal, ElementsAre("plain"));
    EXPECT_EQ(Errors(*log), 1u);

    // Clearing the log makes the last check meaningful: if the dead entry were still bound, the
    // next send would log its error again. The object being unregistered was never bound, so the
    // sweep does not depend on finding a match.
    log.Clear();
    journal.clear();
    bus().Unregister(MakeListener("never registered"));
    bus().Send("Fire");
    EXPECT_THAT(journal, ElementsAre("plain"));
    EXPECT_EQ(Errors(*log), 0u);
}

TEST_F(BusTest, AComponentUnregistersItself) {
    auto& component = scene().CreateObject("Listener").AddComponent<HookComponent>();
    component.action = [this] { journal.push_back("component"); };
    bus().Register(component);
    bus().Unregister(component);
    bus().Send("Fire");
    EXPECT_THAT(journal, IsEmpty());
}

// Bindings are shared between buses, not held by one. Making a second bus therefore silences the
// first as well, and calling Init on an existing bus has the same effect.
TEST_F(BusTest, MakingTheBusAgainDropsTheListenersOfEveryBus) {
    EventManager& first = bus();
    first.Register(MakeListener("a"));
    Singleton<EventManager>::Create();
    first.Send("CoinChanged");
    Singleton<EventManager>::Instance()->Send("CoinChanged");
    EXPECT_THAT(journal, IsEmpty());

    first.Register(MakeListener("b"));
    first.Init();
    first.Send("CoinChanged");
    EXPECT_THAT(journal, IsEmpty());
}

// Registers a fresh listener from its destructor, as an object tidying up after itself might.
class RegistersWhenGone {
public:
    explicit RegistersWhenGone(BusTest& test) : m_test(test) {}
    ~RegistersWhenGone() { m_test.bus().Register(m_test.JournalHook("registered when gone")); }

    // Does nothing when called; it gives the bus a method to bind, and so a reason to hold the
    // object.
    void OnFire() {}

    static std::vector<GEventMethod<RegistersWhenGone>> GEventMethods() {
        return {{GEventMethodAttribute("Fire"), &RegistersWhenGone::OnFire}};
    }

private:
    // Used in the destructor, so the test must outlive the object. Here that holds because Init
    // releases it within the test body.
    BusTest& m_test;
};

TEST_F(BusTest, AnObjectTheBusLetsGoOfMayUseTheBusFromItsDestructor) {
    bus().Register(JournalHook("dropped"));
    bus().Register(std::make_shared<RegistersWhenGone>(*this));
    // Init releases the last reference to the second object, whose destructor calls Register while
    // Init is still running. The new hook must survive the clearing, so the old bindings must not
    // be destroyed in a way that also wipes or corrupts the new ones.
    bus().Init();
    bus().Send("Fire");
    EXPECT_THAT(journal, ElementsAre("registered when gone"));
}

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    // Text that the error line must contain besides the event name.
    const char* logged;
};

// BusTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ListenerFailureTest : public BusTest, public ::testing::WithParamInterface<FailureCase> {};

// The failing hook is registered first, so the entry "after" proves that the walk went on past the
// exception.
TEST_P(ListenerFailureTest, AFailingListenerIsLoggedAndTheNextOneStillRuns) {
    bus().Register(MakeHook(GetParam().fail));
    bus().Register(JournalHook("after"));
    bus().Send("Fire");
    EXPECT_THAT(journal, ElementsAre("after"));
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
    EXPECT_THAT(log->Lines()[0].text, HasSubstr("\"Fire\""));
    EXPECT_THAT(log->Lines()[0].text, HasSubstr(GetParam().logged));
}

// The thrown int does not derive from std::exception and carries no message, so the log falls back
// to a fixed text.
INSTANTIATE_TEST_SUITE_P(
    Failures, ListenerFailureTest,
    ::testing::Values(FailureCase{"StandardError", [] { throw std::runtime_error("boom"); }, "boom"},
                      FailureCase{"OtherThrow", [] { throw 42; }, "unknown error"}),
    [](const ::testing::TestParamInfo<FailureCase>& testInfo) { return testInfo.param.name; });

// What the first of two "Fire" listeners does while it is being called.
struct ChangeCase {
    const char* name;
    std::function<void(BusTest&, EventManager&, std::shared_ptr<Hook>& self, std::shared_ptr<Hook>& next)>
        change;
    // True if the change alters the "Fire" list itself, in which case the send must throw.
    bool listChanges;
};

class ChangeUnderDispatchTest : public BusTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void RunCase() {
        // Starts with an empty action because the real one refers to both hooks and can be set
        // only once next exists.
        auto first = MakeHook({});
        auto next = JournalHook("next");
        // Captures weak pointers: a strong pointer to first inside its own action would be a cycle
        // that keeps the hook alive for good.
        first->action = [this, self = std::weak_ptr<Hook>(first), other = std::weak_ptr<Hook>(next)] {
            // The locked pointers last for the whole call, so a hook that unregisters itself is
            // not destroyed while its action runs.
            auto selfHook = self.lock();
            auto nextHook = other.lock();
            GetParam().change(*this, bus(), selfHook, nextHook);
        };
        bus().Register(first);
        bus().Register(next);
        if (GetParam().listChanges) {
            EXPECT_THROW(bus().Send("Fire"), CollectionModifiedError);
            EXPECT_THAT(journal, IsEmpty());
        } else {
            EXPECT_NO_THROW(bus().Send("Fire"));
            EXPECT_THAT(journal, ElementsAre("next"));
        }
        // In the UnregisterItself case first is already unbound, so this also relies on Unregister
        // accepting an object without listeners.
        bus().Unregister(first);
    }
};

TEST_P(ChangeUnderDispatchTest, ChangingTheListBeingWalkedStopsTheDispatchWithAnError) {
    RunCase();
}

// What counts is whether the "Fire" list really changes, not which call is made. Registering
// itself again is a duplicate and adds nothing, and work under other names leaves this list alone,
// so those sends finish normally.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeUnderDispatchTest,
    ::testing::Values(
        ChangeCase{"RegisterAnotherUnderTheName",
                   [](BusTest& test, EventManager& bus, auto&, auto&) { bus.Register(test.MakeHook({})); },
                   true},
        ChangeCase{"UnregisterTheNextListener",
                   [](BusTest&, EventManager& bus, auto&, auto& next) { bus.Unregister(next); }, true},
        ChangeCase{"UnregisterItself",
                   [](BusTest&, EventManager& bus, auto& self, auto&) { bus.Unregister(self); }, true},
        ChangeCase{"RegisterItselfAgain",
                   [](BusTest&, EventManager& bus, auto& self, auto&) { bus.Register(self); }, false},
        ChangeCase{
            "RegisterUnderAnotherName",
            [](BusTest& test, EventManager& bus, auto&, auto&) { bus.Register(test.MakeListener("other")); },
            false},
        ChangeCase{"UnregisterAnObjectWithNoListenerThere",
                   [](BusTest& test, EventManager& bus, auto&, auto&) {
                       bus.Unregister(test.MakeListener("other"));
                   },
                   false},
        ChangeCase{"SendAnotherName", [](BusTest&, EventManager& bus, auto&, auto&) { bus.Send("Test"); },
                   false}),
    [](const ::testing::TestParamInfo<ChangeCase>& testInfo) { return testInfo.param.name; });

TEST_F(BusTest, ASendOfTheSameNameFromAListenerWalksTheListAgain) {
    int depth = 0;
    bus().Register(MakeHook([&] {
        // Raising depth before the inner send stops the recursion at one level. The inner send
        // runs this hook again, now idle, and then "next"; the outer walk resumes and reaches
        // "next" too, which gives two entries.
        if (depth++ == 0) {
            bus().Send("Fire");
        }
    }));
    bus().Register(JournalHook("next"));
    bus().Send("Fire");
    EXPECT_THAT(journal, ElementsAre("next", "next"));
    EXPECT_EQ(Errors(*log), 0u);
}

}  // namespace
}  // namespace coretest
