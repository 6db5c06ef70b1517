/*
 * Checks what a trigger's log still hears once the cube, the trigger, the log or a single collider
 * is destroyed or switched off. The fixture floats a cube inside a static trigger; a test runs a
 * few frames to build up a known run of events, removes something, and runs more frames. With one
 * step per frame, the first frame gives "enter" and the following ones "stay", so the list of
 * kinds shows where the events stopped. Taking the cube away like this gives no "exit".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A cube floating inside a trigger, so that it stays there step after step.
class EventSafetyTest : public PhysicsTest {
protected:
    // The base constructor has already created the world, so these objects join it as they are
    // built. Without gravity the unit cube stays at the centre of the 3-unit trigger.
    EventSafetyTest() {
        trigger = &Make("Trigger", {0, 0, 0});
        AddBox(*trigger, {3, 3, 3}, true);
        events = &trigger->AddComponent<EventLog>();
        cube = &MakeCube("Cube", {0, 0, 0});
        Body(*cube).SetUseGravity(false);
    }

    static bool AllUsable(const EventLog& log) {
        for (const EventRecord& record : log.records) {
            if (!record.otherUsable) {
                return false;
            }
        }
        return true;
    }

    // Plain pointers into the scene: once a test has destroyed one of these and run a frame, it
    // must not follow that pointer again.
    SceneObject* trigger;
    EventLog* events;
    SceneObject* cube;
};

TEST_F(EventSafetyTest, CubeDestroyedInsideATriggerGivesNoExitAndIsNeverNamedAgain) {
    Frames(3);
    // A handle can still be asked whether its collider lives after the object has gone, which a
    // plain pointer cannot.
    Handle<Collider> collider = cube->GetComponent<BoxCollider>();

    scene().Destroy(*cube);
    Frames(5);

    EXPECT_FALSE(collider.IsLive());
    EXPECT_THAT(events->Kinds(), ElementsAre("enter", "stay", "stay"));
    EXPECT_TRUE(AllUsable(*events));
}

TEST_F(EventSafetyTest, CubeDeactivatedInsideGivesNoExitAndEntersAfreshWhenActiveAgain) {
    Frames(2);

    cube->SetActive(false);
    Frames(3);
    EXPECT_THAT(events->Kinds(), ElementsAre("enter", "stay"));

    cube->SetActive(true);
    Frames(2);
    EXPECT_THAT(events->Kinds(), ElementsAre("enter", "stay", "enter", "stay"));
}

TEST_F(EventSafetyTest, TriggerDestroyedWithACubeInsideReportsNothingMore) {
    int stays = 0;
    // The count lives in the test, not in the log, because the log is destroyed with the trigger
    // before the final check.
    events->onStay = [&stays](Collider&) { ++stays; };
    Frames(3);
    ASSERT_EQ(stays, 2);

    scene().Destroy(*trigger);  // it goes at the end of the next frame, with its log
    Frames(4);

    EXPECT_EQ(stays, 2);
    EXPECT_EQ(scene().FindObject("Trigger"), nullptr);
}

TEST_F(EventSafetyTest, ReceiverDestroyedOnItsOwnHearsNothingMoreWhileItWaitsToGo) {
    int stays = 0;
    events->onStay = [&stays](Collider&) { ++stays; };
    Frames(3);
    ASSERT_EQ(stays, 2);

    scene().Destroy(*events);  // the component alone; its object and the trigger stay
    Frames(3);

    EXPECT_EQ(stays, 2);
    EXPECT_EQ(trigger->GetComponent<EventLog>(), nullptr);
}

TEST_F(EventSafetyTest, HandlerDestroyingTheCubeStopsEveryLaterEventAboutItInThatStep) {
    // A second trigger over the same cube, entered later, so its events come after the first's.
    SceneObject& second = Make("Second", {0, 0, 0});
    AddBox(second, {3, 3, 3}, true);
    EventLog& secondEvents = second.AddComponent<EventLog>();
    // The enter is noted before the handler runs, so the first log keeps its record. The second
    // trigger's enter was due in the same step and must be dropped.
    events->onEnter = [this](Collider& other) { scene().Destroy(other.Object()); };

    Frames(3);

    EXPECT_THAT(events->Kinds(), ElementsAre("enter"));
    EXPECT_TRUE(secondEvents.records.empty());
}

TEST_F(EventSafetyTest, HandlerSwitchingTheCubeOffStopsTheOtherComponentsFromHearingOfIt) {
    EventLog& later = trigger->AddComponent<EventLog>();
    events->onStay = [](Collider& other) { other.Object().SetActive(false); };

    Frames(4);

    EXPECT_THAT(events->Kinds(), ElementsAre("enter", "stay"));
    EXPECT_THAT(later.Kinds(), ElementsAre("enter"));
}

TEST_F(EventSafetyTest, DestroyedChildOfACompositeIsNeverNamedAgain) {
    SceneObject& crate = Make("Crate", {5, 0, 0});
    crate.AddComponent<RigidBody>(engine::RigidBodyDef{.useGravity = false});
    AddBox(crate, {1, 1, 1});
    // The arm's world x is 5 - 4 = 1, within the trigger's reach of 1.5, while the crate at 5 is
    // outside it.
    SceneObject& arm = Make("Arm", {-4, 0, 0}, &crate.GetTransform());
    AddBox(arm, {1, 1, 1});
    Frames(2);
    ASSERT_THAT(events->records, Contains(::testing::Field(&EventRecord::other, "Arm")));

    scene().Destroy(arm);
    events->records.clear();
    Frames(4);

    EXPECT_THAT(events->records, Not(Contains(::testing::Field(&EventRecord::other, "Arm"))));
    EXPECT_TRUE(AllUsable(*events));
}

TEST_F(EventSafetyTest, ColliderDisabledInsideGivesNoExit) {
    Frames(2);

    cube->GetComponent<BoxCollider>()->SetEnabled(false);
    Frames(3);

    EXPECT_THAT(events->Kinds(), ElementsAre("enter", "stay"));
}

}  // namespace
}  // namespace physicstest
