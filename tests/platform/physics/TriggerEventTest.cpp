/*
 * Checks which trigger events a component receives, in which step, in which order and naming which
 * collider. Most tests place an event log on a trigger, make something overlap it by falling, by
 * being moved or by a change of settings, and compare the records afterwards. A full pass must
 * give one enter, a stay in every step between, and one exit, which a shared helper verifies frame
 * by frame. The later tests cover geometry limits, ordering, throwing handlers and layers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/CylinderCollider.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerEventTest : public PhysicsTest {
protected:
    // A thin horizontal trigger slab at height `y`, with an event log.
    EventLog& MakeSlab(Vector3 position, SceneObject** out = nullptr) {
        SceneObject& slab = Make("Slab", position);
        AddBox(slab, {4, 0.2f, 4}, true);
        // `out` is optional: pass it when the test needs the slab's object as well as its log.
        if (out != nullptr) {
            *out = &slab;
        }
        return slab.AddComponent<EventLog>();
    }

    // One enter, then one stay in every step while inside, then one exit; all naming `other`.
    static void ExpectEnterStaysExit(const EventLog& events, const std::string& other) {
        // Guards the `front()` and `back()` calls below, which are undefined on an empty vector. A
        // failure here leaves only this helper, not the calling test.
        ASSERT_GE(events.records.size(), 3u);
        EXPECT_EQ(events.records.front().kind, "enter");
        EXPECT_EQ(events.records.back().kind, "exit");
        const uint64_t first = events.records.front().frame;
        for (size_t i = 0; i < events.records.size(); ++i) {
            const EventRecord& record = events.records[i];
            EXPECT_EQ(record.other, other);
            EXPECT_TRUE(record.otherUsable);
            // Relies on one physics step per frame. If the enter came in frame 30, the record at
            // index 3 must carry frame 33; a missed or doubled event breaks the run.
            EXPECT_EQ(record.frame, first + i) << "one event per step, none skipped";
            if (i > 0 && i + 1 < events.records.size()) {
                EXPECT_EQ(record.kind, "stay");
            }
        }
    }
};

TEST_F(TriggerEventTest, DynamicCubeFallingThroughASlabGivesEnterStaysExit) {
    EventLog& events = MakeSlab({0, 0, 0});
    MakeCube("Cube", {0, 3, 0});

    // Two seconds of falling. The cube overlaps the slab while its centre is between 0.6 and -0.6,
    // which it crosses in about eight steps.
    Frames(100);

    ExpectEnterStaysExit(events, "Cube");
    // Entry and exit of a unit cube through a 0.2 slab take several steps at these speeds.
    EXPECT_GE(events.Count("stay"), 3u);
}

TEST_F(TriggerEventTest, KinematicBodyMovedThroughAStaticSlabGivesEnterStaysExit) {
    EventLog& events = MakeSlab({0, 0, 0});
    SceneObject& box = Make("Box", {0, 2, 0});
    box.AddComponent<RigidBody>(engine::RigidBodyDef{.kinematic = true});
    AddBox(box, {1, 1, 1});

    for (int i = 1; i <= 40; ++i) {
        // Moves 0.1 per step from y = 2 to y = -2, with one frame after each move so that every
        // position is stepped. The overlap lasts roughly from 0.6 to -0.6.
        Body(box).MovePosition({0, 2.0f - 0.1f * static_cast<float>(i), 0});
        Frames(1);
    }
    // Extra frames, so that anything reported after the exit would become the last record and fail
    // the check.
    Frames(2);

    ExpectEnterStaysExit(events, "Box");
}

TEST_F(TriggerEventTest, SlabOnAKinematicBodyMovedUpThroughAStaticBoxGivesEnterStaysExit) {
    SceneObject& carrier = Make("Carrier", {0, -2, 0});
    carrier.AddComponent<RigidBody>(engine::RigidBodyDef{.kinematic = true});
    SceneObject* slab = nullptr;
    EventLog& events = MakeSlab({0, 0, 0}, &slab);
    // With `false` the slab keeps its local position of zero and so jumps to the carrier at y =
    // -2, clear of the wall.
    slab->GetTransform().SetParent(&carrier.GetTransform(), false);
    SceneObject& wall = Make("Wall", {0, 0, 0});
    AddBox(wall, {1, 1, 1});

    for (int i = 1; i <= 40; ++i) {
        Body(carrier).MovePosition({0, -2.0f + 0.1f * static_cast<float>(i), 0});
        Frames(1);
        // The slab must follow the carrier in each step; otherwise the events would come from some
        // other path than the one intended.
        ASSERT_NEAR(slab->GetTransform().Position().y, carrier.GetTransform().Position().y, 1e-5f);
    }
    Frames(2);

    ExpectEnterStaysExit(events, "Wall");
}

TEST_F(TriggerEventTest, TriggerMovedByItsTransformThroughASleepingCubeGivesEnterStaysExit) {
    MakeFloor();
    SceneObject& cube = MakeCube("Cube", {0, 0.5f, 0});
    Frames(kSettleFrames);
    // An upright sheet clear of the floor, swept sideways through the cube.
    SceneObject& sheet = Make("Sheet", {-3, 1.1f, 0});
    // The sheet's bottom is at 1.1 - 1 = 0.1, above the floor, so the floor is never reported and
    // the cube is the only name in the log.
    AddBox(sheet, {0.2f, 2, 4}, true);
    EventLog& events = sheet.AddComponent<EventLog>();

    // One step per 0.1 of travel from x = -3 to 3. The cube is at rest throughout, yet a stay is
    // due in every step in which the sheet overlaps it.
    for (int i = 1; i <= 60; ++i) {
        sheet.GetTransform().SetPosition({-3.0f + 0.1f * static_cast<float>(i), 1.1f, 0});
        Frames(1);
    }

    ExpectEnterStaysExit(events, "Cube");
    EXPECT_NEAR(cube.GetTransform().Position().x, 0.0f, 1e-4f) << "a trigger pushes nothing";
}

TEST_F(TriggerEventTest, KinematicCompositeWhoseChildTouchesAKinematicTriggerGivesOneEnterNamingTheChild) {
    SceneObject& crate = Make("Crate", {0, 0.5f, 0});
    crate.AddComponent<RigidBody>(engine::RigidBodyDef{.kinematic = true});
    AddBox(crate, {1, 1, 1});
    // The crate and its arm are two colliders on one body. The events must name the collider that
    // was touched, not the object that carries the body.
    SceneObject& arm = Make("Arm", {1.5f, 0, 0}, &crate.GetTransform());
    arm.SetTag("change");
    BoxCollider& armCollider = AddBox(arm, {1, 1, 1});

    SceneObject& hole = Make("Hole", {5, 0.5f, 0});
    hole.AddComponent<RigidBody>(engine::RigidBodyDef{.kinematic = true});
    SceneObject& mouth = Make("Mouth", {0, 0, 0}, &hole.GetTransform());
    AddBox(mouth, {1, 1, 1}, true);
    EventLog& events = mouth.AddComponent<EventLog>();

    // The mouth stops at x = 2.4: over the arm (1 to 2), well clear of the crate itself (-0.5 to 0.5).
    for (int i = 1; i <= 26; ++i) {
        Body(hole).MovePosition({5.0f - 0.1f * static_cast<float>(i), 0.5f, 0});
        Frames(1);
    }
    // Nothing moves in these frames, so they may add stays but neither a second enter nor an exit.
    Frames(5);

    ASSERT_EQ(events.Count("enter"), 1u);
    const EventRecord& enter = events.records.front();
    EXPECT_EQ(enter.kind, "enter");
    // Fatal on failure, because the lines below reach the object through this handle.
    ASSERT_EQ(enter.collider.Get(), &armCollider);
    EXPECT_EQ(enter.collider->Object().Tag(), "change");
    EXPECT_EQ(enter.collider->Object().Parent(), &crate);
    for (const EventRecord& record : events.records) {
        EXPECT_EQ(record.other, "Arm");
    }
    EXPECT_EQ(events.Count("exit"), 0u);
}

TEST_F(TriggerEventTest, ChildColliderOfADynamicCompositeIsNamedAndItsSiblingSeparately) {
    EventLog& events = MakeSlab({0, 0, 0});
    SceneObject& crate = Make("Crate", {0, 3, 0});
    crate.AddComponent<RigidBody>();
    AddBox(crate, {1, 1, 1});
    SceneObject& arm = Make("Arm", {1.5f, 0, 0}, &crate.GetTransform());
    AddBox(arm, {1, 1, 1});

    Frames(100);

    // Both colliders cross the slab on one body, and each gets its own enter and exit.
    ASSERT_EQ(events.Count("enter"), 2u);
    ASSERT_EQ(events.Count("exit"), 2u);
    std::vector<std::string> entered;
    for (const EventRecord& record : events.records) {
        if (record.kind == "enter") {
            entered.push_back(record.other);
        }
    }
    // Compared without order: the two boxes hang at the same height and reach the slab together.
    EXPECT_THAT(entered, ::testing::UnorderedElementsAre("Crate", "Arm"));
}

// Neither object has a body, so the overlap is reported without anything that moves.
TEST_F(TriggerEventTest, StaticColliderInsideAStaticTriggerIsReportedEveryStep) {
    EventLog& events = MakeSlab({0, 0, 0});
    SceneObject& post = Make("Post", {0, 0, 0});
    AddBox(post, {0.5f, 2, 0.5f});

    Frames(4);

    EXPECT_THAT(events.Kinds(), ElementsAre("enter", "stay", "stay", "stay"));
}

TEST_F(TriggerEventTest, WhatTouchesABoxOrCylinderTriggerIsReportedAndWhatStaysClearIsNot) {
    // `post` is the post's centre. Along x the box touches up to 1 + 0.5 = 1.5, so 1.4 is in and
    // 1.6 is out. For the cylinder the post's nearest corner counts diagonally: at 1.1 it is (0.6,
    // 0.6), about 0.85 from the axis and inside radius 1; at 1.3 it is (0.8, 0.8), about 1.13 away
    // and outside.
    struct Case {
        bool cylinder;
        Vector3 post;
        bool touches;
    };
    // A unit post beside a 2 x 1 x 2 box or an upright cylinder of radius 1 and height 1.
    const Case cases[] = {
        {false, {1.4f, 0, 0}, true},       {false, {1.6f, 0, 0}, false}, {false, {1.45f, 0, 1.45f}, true},
        {false, {1.55f, 0, 1.55f}, false}, {false, {0, 0.95f, 0}, true}, {false, {0, 1.2f, 0}, false},
        {true, {1.4f, 0, 0}, true},        {true, {1.6f, 0, 0}, false},  {true, {1.1f, 0, 1.1f}, true},
        {true, {1.3f, 0, 1.3f}, false},    {true, {2.5f, 0, 0}, false},  {true, {0, 1.2f, 0}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << (test.cylinder ? "cylinder" : "box") << " with the post at "
                                          << test.post.x << ", " << test.post.y << ", " << test.post.z);
        SceneObject& trigger = Make("Trigger", {0, 0, 0});
        if (test.cylinder) {
            trigger.AddComponent<engine::CylinderCollider>(
                engine::ColliderDef{.radius = 1.0f, .height = 1.0f, .trigger = true});
        } else {
            AddBox(trigger, {2, 1, 2}, true);
        }
        EventLog& events = trigger.AddComponent<EventLog>();
        SceneObject& post = Make("Post", test.post);
        AddBox(post, {1, 1, 1});

        Frames(1);

        EXPECT_EQ(events.Count("enter"), test.touches ? 1u : 0u);
        // Both objects go, and a frame runs to carry that out, so that the next case does not meet
        // the leftovers of this one.
        engine->GetScene().Destroy(trigger);
        engine->GetScene().Destroy(post);
        Frames(1);
    }
}

TEST_F(TriggerEventTest, TriggersDoNotReportEachOther) {
    EventLog& events = MakeSlab({0, 0, 0});
    SceneObject& other = Make("OtherTrigger", {0, 0, 0});
    AddBox(other, {1, 1, 1}, true);

    Frames(4);

    EXPECT_THAT(events.records, IsEmpty());
}

TEST_F(TriggerEventTest, SolidSlabSwitchedToATriggerLetsTheCubeOnItFallThroughWithEnterStaysExit) {
    SceneObject& slab = Make("Slab", {0, 0, 0});
    AddBox(slab, {4, 0.2f, 4});
    EventLog& events = slab.AddComponent<EventLog>();
    // The cube starts at its resting height, 0.1 for half the slab plus 0.5 for half the cube, so
    // it does not drop onto it.
    SceneObject& cube = MakeCube("Cube", {0, 0.6f, 0});
    // Not long enough for the cube to fall asleep on it.
    Frames(20);
    ASSERT_NEAR(Height(cube), 0.6f, 0.01f);
    // The log must still be empty here, since the helper below expects the very first record to be
    // the enter.
    ASSERT_THAT(events.records, IsEmpty());

    slab.GetComponent<BoxCollider>()->SetTrigger(true);
    Frames(100);

    ExpectEnterStaysExit(events, "Cube");
    EXPECT_LT(Height(cube), -1.0f);
}

TEST_F(TriggerEventTest, ScalingATriggerUpMakesItReachWhatItDidNotBefore) {
    SceneObject* slab = nullptr;
    EventLog& events = MakeSlab({0, 0, 0}, &slab);
    MakeCube("Cube", {3, 0, 0}, {.useGravity = false});
    Frames(3);
    ASSERT_THAT(events.records, IsEmpty());

    // The slab reached x = 2 and the cube begins at 2.5. Doubling the scale takes the slab to 4,
    // so the overlap begins without either object moving.
    slab->GetTransform().SetLocalScale({2, 1, 2});
    Frames(1);

    EXPECT_THAT(events.Kinds(), ElementsAre("enter"));
}

TEST_F(TriggerEventTest, EventsArriveInTheOrderTheCollidersEnteredTheWorld) {
    std::vector<std::string> journal;
    auto note = [&journal](const std::string& trigger) {
        // The trigger's name is captured by value because the returned handler outlives this call;
        // the journal outlives the frame that is run, so a reference is enough.
        return [&journal, trigger](Collider& other) { journal.push_back(trigger + "<-" + other.Name()); };
    };
    // Created in an order unrelated to their positions.
    SceneObject& second = Make("Second", {5, 0, 0});
    AddBox(second, {2, 2, 2}, true);
    SceneObject& first = Make("First", {-5, 0, 0});
    AddBox(first, {2, 2, 2}, true);
    second.AddComponent<EventLog>().onEnter = note("Second");
    first.AddComponent<EventLog>().onEnter = note("First");
    // Cubes are made in the order B+, A+, B-, A-, which follows neither their names nor rising x.
    // The expected journal goes by trigger first and then by cube, each in order of creation.
    for (const float x : {5.0f, -5.0f}) {
        for (const char* name : {"B", "A"}) {
            MakeCube(std::string(name) + (x > 0 ? "+" : "-"), {x, 0, 0}, {.useGravity = false});
        }
    }

    Frames(1);

    EXPECT_THAT(journal, ElementsAre("Second<-B+", "Second<-A+", "First<-B-", "First<-A-"));
}

// A receiver whose handler fails, placed between two logs on one object.
class Thrower : public engine::Component {
protected:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(TriggerEventTest, ThrowingHandlerIsLoggedAndTheNextComponentStillReceives) {
    SceneObject* slab = nullptr;
    MakeSlab({0, 0, 0}, &slab).SetEnabled(false);  // disabled components receive nothing
    slab->AddComponent<Thrower>();
    EventLog& after = slab->AddComponent<EventLog>();
    MakeCube("Cube", {0, 0, 0}, {.useGravity = false});

    Frames(1);

    EXPECT_TRUE(log->Contains("handler failed"));
    EXPECT_THAT(after.Kinds(), ElementsAre("enter"));
    // This finds the first log, the disabled one: the lookup gives it and not `after`, which has a
    // record.
    EXPECT_THAT(slab->GetComponent<EventLog>()->records, IsEmpty());
}

TEST_F(TriggerEventTest, TriggerOnALayerThatDoesNotMeetTheCubesLayerReportsNothing) {
    // The layer table is handed over when a world is created, so the fixture's world is replaced
    // before any object is made.
    engine::PhysicsSettings settings;
    settings.layers.SetLayersCollide(3, 4, false);
    CreateWorld(settings);
    SceneObject* slab = nullptr;
    EventLog& events = MakeSlab({0, 0, 0}, &slab);
    slab->SetLayer(3);
    SceneObject& cube = MakeCube("Cube", {0, 0, 0}, {.useGravity = false});
    cube.SetLayer(4);

    Frames(3);
    EXPECT_THAT(events.records, IsEmpty());

    // Only the pair 3 and 4 is switched off. Moving the cube to layer 5 makes the overlap that was
    // there all along count, and it begins with an enter.
    cube.SetLayer(5);
    Frames(1);
    EXPECT_THAT(events.Kinds(), ElementsAre("enter"));
}

}  // namespace
}  // namespace physicstest
