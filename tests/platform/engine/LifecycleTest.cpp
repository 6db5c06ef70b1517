/*
 * Pins down when the engine calls a component's hooks, and what becomes of objects, components and
 * handles on deactivation and destruction. Recorder components write each hook into the journal of
 * the fixture, the tests step the engine with Frames, and the journal's exact order is then
 * compared. Because the journal keeps growing, tests clear it between steps to look at one step
 * alone. Other tests cover component lookup and exceptions thrown from hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::Handle;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every hook it receives as "label:Hook" into a shared journal.
class Recorder : public Component {
public:
    // Keeps a reference to the journal, so the journal must outlive the component; several
    // recorders share one to show their order relative to each other.
    Recorder(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}
    // Runs inside Awake after the hook is noted, so what it writes lands between "Awake" and
    // "OnEnable".
    std::function<void()> onAwake;

protected:
    void Awake() override {
        Note("Awake");
        // Most tests leave it unset, and calling an empty std::function would throw.
        if (onAwake) {
            onAwake();
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { m_journal.push_back(m_label + ":" + hook); }
    std::vector<std::string>& m_journal;
    std::string m_label;
};

// Overrides no update hook at all.
class Idle : public Component {};

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    Recorder& AddRecorder(SceneObject& object, const std::string& label) {
        return object.AddComponent<Recorder>(journal, label);
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndFixedUpdateWaitsForStart) {
    SceneObject& object = scene().CreateObject("a");
    AddRecorder(object, "a");
    // Without a batch, adding a component to an active object wakes and enables it at once, before
    // any frame.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));
    journal.clear();

    Frames(1);
    // No FixedUpdate here: it would come before Update in the frame, but Start has not run yet
    // when its turn comes.
    EXPECT_THAT(journal, ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
    journal.clear();

    Frames(1);
    EXPECT_THAT(journal, ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, BuildBatchWakesWholeTreeInCreationOrderAfterItIsWired) {
    {
        // Holds back Awake and OnEnable until the end of the scope, which is why the journal is
        // still empty inside it.
        engine::Scene::BuildBatch batch(scene());
        SceneObject& root = scene().CreateObject("root");
        Recorder& rootRecorder = AddRecorder(root, "root");
        SceneObject& child = scene().CreateObject("child", &root.GetTransform());
        AddRecorder(child, "child");
        // The root looks its child up in Awake: it must already be there.
        rootRecorder.onAwake = [&] { journal.push_back(root.FindChild("child") ? "found" : "missing"); };
        EXPECT_THAT(journal, IsEmpty());
    }
    // Each component gets Awake and OnEnable together before the next one wakes, so the root is
    // enabled before the child's Awake.
    EXPECT_THAT(journal,
                ElementsAre("root:Awake", "found", "root:OnEnable", "child:Awake", "child:OnEnable"));
}

TEST_F(LifecycleTest, InactiveSubtreeWakesOnFirstActivationAndSleepsOnDeactivation) {
    SceneObject& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    // Created under a parent that is already inactive, so the child's recorder does not wake when
    // it is added.
    SceneObject& child = scene().CreateObject("child", &parent.GetTransform());
    AddRecorder(child, "child");
    Frames(2);
    EXPECT_THAT(journal, IsEmpty());
    // The child's own flag stays set; it is the parent's state that makes it inactive in the
    // hierarchy.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable"));
    journal.clear();
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("child:Start", "child:Update", "child:LateUpdate"));
    journal.clear();

    parent.SetActive(false);
    // A frame while the subtree sleeps adds nothing to the journal, as the expected list below
    // shows.
    Frames(1);
    parent.SetActive(true);
    // Awake and Start run once in a lifetime; enable and disable on every switch.
    EXPECT_THAT(journal, ElementsAre("child:OnDisable", "child:OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableOrUpdates) {
    SceneObject& object = scene().CreateObject("a");
    // Deactivated before the recorder is added, so that Awake waits and the component can be
    // disabled before its first activation.
    object.SetActive(false);
    Recorder& recorder = AddRecorder(object, "a");
    recorder.SetEnabled(false);
    object.SetActive(true);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("a:Awake"));
    journal.clear();
    recorder.SetEnabled(true);
    Frames(1);
    // Enabling does not repeat Awake. Start was still owed, and it comes in the next frame ahead
    // of the first Update.
    EXPECT_THAT(journal, ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, DestructionIsDeferredToEndOfFrameWithChildren) {
    SceneObject& parent = scene().CreateObject("parent");
    SceneObject& child = scene().CreateObject("child", &parent.GetTransform());
    AddRecorder(parent, "parent");
    AddRecorder(child, "child");
    Frames(1);
    journal.clear();

    // The references dangle once the frame has removed the objects, so liveness has to be asked of
    // handles.
    const Handle<SceneObject> parentHandle(&parent);
    const Handle<SceneObject> childHandle(&child);
    scene().Destroy(parent);
    scene().Destroy(parent);  // a second destroy is harmless
    EXPECT_TRUE(parentHandle.IsLive()) << "still present for the rest of the frame";
    EXPECT_TRUE(parent.IsDestroyPending());

    Frames(1);
    // No updates once marked; hooks parent first, then the child.
    EXPECT_THAT(journal,
                ElementsAre("parent:OnDisable", "parent:OnDestroy", "child:OnDisable", "child:OnDestroy"));
    EXPECT_FALSE(parentHandle.IsLive());
    EXPECT_FALSE(childHandle.IsLive());
    EXPECT_EQ(scene().FindObject("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject& object = scene().CreateObject("a");
    Recorder& recorder = AddRecorder(object, "a");
    const Handle<Recorder> handle(&recorder);
    scene().Destroy(recorder);
    // A transform cannot be taken off its object: the request is logged and the object stays
    // usable.
    scene().Destroy(object.GetTransform());
    Frames(1);
    EXPECT_FALSE(handle.IsLive());
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(log->Contains("cannot be removed"));
    // There is no Start, because the recorder was marked for destruction before its first frame
    // began.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(LifecycleTest, HandleOfReusedSlotStaysAbsent) {
    SceneObject& first = scene().CreateObject("first");
    const Handle<SceneObject> stale(&first);
    scene().Destroy(first);
    Frames(1);
    // The freed slot is reused by the next object; the old handle must not see it.
    SceneObject& second = scene().CreateObject("second");
    EXPECT_FALSE(stale.IsLive());
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_TRUE(Handle<SceneObject>(&second).IsLive());
    // A handle made from nothing is absent too, just like a stale one.
    EXPECT_FALSE(Handle<SceneObject>().IsLive());
}

TEST_F(LifecycleTest, ComponentQueriesFindByTypeInChildrenAndParent) {
    SceneObject& root = scene().CreateObject("root");
    SceneObject& hidden = scene().CreateObject("hidden", &root.GetTransform());
    hidden.SetActive(false);
    Recorder& deep = AddRecorder(hidden, "deep");
    SceneObject& leaf = scene().CreateObject("leaf", &hidden.GetTransform());

    // GetComponent looks at the object itself and does not descend.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr) << "inactive children are skipped by default";
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
    // The upward search does find a component on an inactive ancestor, without being asked to
    // include it.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &deep);
    // The path is relative to the transform it is called on, with a slash between levels, and it
    // passes through inactive objects.
    EXPECT_EQ(root.GetTransform().Find("hidden/leaf"), &leaf.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("hidden/nothing"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInHookIsLoggedWithObjectNameAndFrameGoesOn) {
    SceneObject& faulty = scene().CreateObject("Faulty");
    faulty.AddComponent<Thrower>();
    SceneObject& healthy = scene().CreateObject("healthy");
    AddRecorder(healthy, "healthy");
    Frames(2);
    // One line per frame: a component that throws is not switched off, so its Update is called and
    // fails again in the second frame.
    EXPECT_EQ(log->Count("Thrower::Update on 'Faulty': boom"), 2u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "healthy:Update"), 2);
}

TEST_F(LifecycleTest, ReachingThroughAMissingHandleStopsOnlyThatHook) {
    struct Follower : Component {
        Handle<SceneObject> target;
        // Goes up by two for an Update that completes and by one for an Update cut short at the
        // handle.
        int updates = 0;
        void Update() override {
            ++updates;
            target->SetActive(true);
            ++updates;  // never reached once the target is gone
        }
    };
    SceneObject& target = scene().CreateObject("target");
    Follower& follower = scene().CreateObject("follower").AddComponent<Follower>();
    follower.target = &target;
    Frames(1);
    EXPECT_EQ(follower.updates, 2);
    scene().Destroy(target);
    Frames(1);
    EXPECT_EQ(follower.updates, 4) << "still there until the end of the frame";
    Frames(1);
    // 4 + 1: the second increment is skipped because reaching through the dead handle throws out
    // of Update.
    EXPECT_EQ(follower.updates, 5);
    EXPECT_EQ(log->Count("on 'follower': reference to a missing or destroyed engine::SceneObject"), 1u);
}

TEST_F(LifecycleTest, ComponentsWithoutUpdateHooksCostNothingAndStillExist) {
    SceneObject& object = scene().CreateObject("a");
    object.AddComponent<Idle>();
    AddRecorder(object, "a");
    Frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Update"), 3);
    // The idle component and the recorder; the object's transform is not part of this count.
    EXPECT_EQ(scene().ComponentCount(), 2u);
}

}  // namespace
