/*
 * Checks which components on a trigger's object receive its events, and in what order, while
 * components are added, removed or switched during and between steps. Both cubes enter in the
 * first step and bring stays after that. Every StayOnly writes to one shared journal, so comparing
 * the whole journal fixes the order of events and of receivers together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hears only of stays, and writes them as "label:stay:Other" into a shared journal.
class StayOnly : public engine::Component {
public:
    // The journal is held by reference and has to outlive every event delivered to this component.
    StayOnly(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}
    std::function<void(Collider& other)> onStay;

protected:
    void OnTriggerStay(Collider& other) override {
        m_journal.push_back(m_label + ":stay:" + other.Name());
        // Called after the line is written, so the journal shows the event whose handler makes a
        // change.
        if (onStay) {
            onStay(other);
        }
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_label;
};

// Two floating cubes inside one trigger: each step brings one event per cube, A's before B's.
class EventReceiversTest : public PhysicsTest {
protected:
    EventReceiversTest() {
        trigger = &Make("Trigger", {0, 0, 0});
        AddBox(*trigger, {3, 3, 3}, true);
        // Apart, so that the bodies do not push each other out.
        Body(MakeCube("A", {-0.8f, 0, 0})).SetUseGravity(false);
        Body(MakeCube("B", {0.8f, 0, 0})).SetUseGravity(false);
    }

    StayOnly& AddStayOnly(const std::string& label) {
        return trigger->AddComponent<StayOnly>(journal, label);
    }

    std::vector<std::string> journal;
    SceneObject* trigger;
};

TEST_F(EventReceiversTest, ComponentTakingOnlyStayHearsEveryStayInComponentOrderAndNothingElse) {
    AddStayOnly("first");
    EventLog& events = trigger->AddComponent<EventLog>();
    AddStayOnly("last");

    Frames(2);
    for (SceneObject* cube : {scene().FindObject("A"), scene().FindObject("B")}) {
        scene().Destroy(*cube);
    }
    // Time for an exit event to show up, if destroying the cubes caused one.
    Frames(2);

    EXPECT_THAT(journal, ElementsAre("first:stay:A", "last:stay:A", "first:stay:B", "last:stay:B"));
    EXPECT_THAT(events.Kinds(), ElementsAre("enter", "enter", "stay", "stay"));
    // StayOnly does not override the enter hook, so only the EventLog is listed; all three take
    // stays.
    EXPECT_THAT(trigger->ComponentsTaking(engine::Hook::TriggerEnter), ElementsAre(&events));
    EXPECT_THAT(trigger->ComponentsTaking(engine::Hook::TriggerStay), ::testing::SizeIs(3));
}

TEST_F(EventReceiversTest, ComponentAddedByAHandlerHearsFromTheNextEventOn) {
    // Uses up the enter step, so the component added next gets stays from its first frame on.
    Frames(1);
    StayOnly& adder = AddStayOnly("adder");
    adder.onStay = [this](Collider& other) {
        // A comes round again in the next step; the count keeps the handler from adding a second
        // component.
        if (other.Name() == "A" && trigger->GetComponents<StayOnly>().size() == 1) {
            AddStayOnly("added");
        }
    };

    Frames(2);

    // In the first step 'added' misses A's event, which was already being delivered, but hears
    // B's. From the second step on it hears both.
    EXPECT_THAT(journal, ElementsAre("adder:stay:A", "adder:stay:B", "added:stay:B", "adder:stay:A",
                                     "added:stay:A", "adder:stay:B", "added:stay:B"));
}

TEST_F(EventReceiversTest, ComponentDestroyedByAHandlerHearsNothingMoreAndTheOthersGoOn) {
    Frames(1);
    StayOnly& destroyer = AddStayOnly("destroyer");
    // The handler runs six times, so it asks a handle whether the component still exists; a plain
    // pointer would dangle once it is gone.
    const Handle<StayOnly> doomed = &AddStayOnly("doomed");
    AddStayOnly("after");
    destroyer.onStay = [this, doomed](Collider&) {
        if (StayOnly* target = doomed.Get()) {
            scene().Destroy(*target);
        }
    };

    Frames(3);

    EXPECT_THAT(journal, ElementsAre("destroyer:stay:A", "after:stay:A", "destroyer:stay:B", "after:stay:B",
                                     "destroyer:stay:A", "after:stay:A", "destroyer:stay:B", "after:stay:B",
                                     "destroyer:stay:A", "after:stay:A", "destroyer:stay:B", "after:stay:B"));
}

TEST_F(EventReceiversTest, ComponentsChangingBetweenStepsAreSeenAtTheNextStep) {
    Frames(1);
    StayOnly& kept = AddStayOnly("kept");
    Frames(1);
    StayOnly& joined = AddStayOnly("joined");
    Frames(1);
    scene().Destroy(kept);  // goes at the end of the next frame, hearing nothing more meanwhile
    joined.SetEnabled(false);
    Frames(1);
    joined.SetEnabled(true);
    AddStayOnly("late");
    Frames(1);
    trigger->SetActive(false);
    Frames(1);

    // The rows are the second, third and fifth frames. The fourth gives nothing, with 'kept'
    // leaving and 'joined' disabled, and neither does the sixth, with the trigger inactive.
    EXPECT_THAT(journal, ElementsAre("kept:stay:A", "kept:stay:B",                                    //
                                     "kept:stay:A", "joined:stay:A", "kept:stay:B", "joined:stay:B",  //
                                     "joined:stay:A", "late:stay:A", "joined:stay:B", "late:stay:B"));
    // 'joined' and 'late' are counted although their object is inactive.
    EXPECT_THAT(trigger->ComponentsTaking(engine::Hook::TriggerStay), ::testing::SizeIs(2));
}

TEST_F(EventReceiversTest, HandlerDestroyingTheTriggerStopsTheComponentsAfterIt) {
    AddStayOnly("first").onStay = [this](Collider&) { scene().Destroy(*trigger); };
    AddStayOnly("second");

    Frames(3);

    // The first stay ends everything: neither 'second' nor the event for B follows.
    EXPECT_THAT(journal, ElementsAre("first:stay:A"));
    EXPECT_THAT(scene().FindObject("Trigger"), ::testing::IsNull());
    EXPECT_THAT(log->TextsAt(engine::LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace physicstest
