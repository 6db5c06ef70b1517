/*
 * Checks when an effect object is removed from the scene: by a delay, by the end of an animation,
 * or by becoming invisible. Tests that hold for both variants are typed and run once for
 * AutoDesactive and once for FrameworkAutoDesactive; the rest pin down where the two differ. The
 * usual path is to make an effect, set its flags, take a Handle to its object, pull the trigger,
 * run frames and ask the handle whether the object is still live. The handle matters because the
 * component reference must not be used once its object is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/AutoDesactive.h"
#include "core/FrameworkAutoDesactive.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SceneObject.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace {

using engine::Handle;
using engine::SceneObject;
using KaloGame::AutoDesactive;
using KaloGame::AutoDesactiveBase;
using KaloGame::FrameworkAutoDesactive;

class AutoDesactiveTest : public testsupport::EngineTest {
protected:
    // Without a parent the effect becomes a root object, which matters to the tests about removing
    // the parent.
    template <class Variant>
    Variant& MakeEffect(SceneObject* parent = nullptr) {
        SceneObject& effect =
            scene().CreateObject("Burst", parent != nullptr ? &parent->GetTransform() : nullptr);
        return effect.AddComponent<Variant>();
    }

    // Runs whole frames until `seconds` of game time have passed since now.
    void GameSeconds(double seconds) {
        // The small slack absorbs rounding: if the summed frame times end a hair below the target,
        // the loop would otherwise run one frame too many. Game time has to be moving, since with
        // a time scale of 0 the loop would not end.
        const double end = engine->Time().Time() + seconds - 1e-9;
        while (engine->Time().Time() < end) {
            Frames(1);
        }
    }
};

// Both variants remove the object after Delay seconds of game time.
template <class Variant>
class DelayedRemovalTest : public AutoDesactiveTest {};

using Variants = ::testing::Types<AutoDesactive, FrameworkAutoDesactive>;
// Inside these tests the fixture is a dependent base class, hence the this-> and the template
// keyword before MakeEffect.
TYPED_TEST_SUITE(DelayedRemovalTest, Variants);

TYPED_TEST(DelayedRemovalTest, InitRemovesTheObjectAfterDelayInGameTime) {
    TypeParam& effect = this->template MakeEffect<TypeParam>();
    effect.Delay = 0.5f;
    const Handle<SceneObject> object = &effect.Object();
    effect.Init();
    // Stops two frames before the 0.5 s delay is up, then goes two frames on, so the removal must
    // fall inside that window and a rounding error of one frame does not fail the test.
    this->GameSeconds(0.5 - 2 * testsupport::EngineTest::kFrame);
    EXPECT_TRUE(object.IsLive());
    this->GameSeconds(2 * testsupport::EngineTest::kFrame);
    EXPECT_FALSE(object.IsLive());
}

TYPED_TEST(DelayedRemovalTest, NothingIsRemovedWithoutInit) {
    TypeParam& effect = this->template MakeEffect<TypeParam>();
    const Handle<SceneObject> object = &effect.Object();
    // Three default delays pass, so a removal started by mere creation would have shown by now.
    this->GameSeconds(3 * AutoDesactiveBase::kDefaultDelay);
    EXPECT_TRUE(object.IsLive());
}

TYPED_TEST(DelayedRemovalTest, PausedGameTimeHoldsTheRemoval) {
    TypeParam& effect = this->template MakeEffect<TypeParam>();
    const Handle<SceneObject> object = &effect.Object();
    effect.Init();
    this->engine->Time().SetTimeScale(0.0f);
    // Seconds is used here because game time stands still and GameSeconds would loop forever.
    this->Seconds(2 * AutoDesactiveBase::kDefaultDelay);
    EXPECT_TRUE(object.IsLive());
    this->engine->Time().SetTimeScale(1.0f);
    // No frame ran between Init and the pause, so the whole delay is still to come.
    this->GameSeconds(AutoDesactiveBase::kDefaultDelay);
    EXPECT_FALSE(object.IsLive());
}

TYPED_TEST(DelayedRemovalTest, IgnoreTimeScaleCountsRealTimeWhileGameTimeIsPaused) {
    TypeParam& effect = this->template MakeEffect<TypeParam>();
    effect.IgnoreTimeScale = true;
    const Handle<SceneObject> object = &effect.Object();
    effect.Init();
    this->engine->Time().SetTimeScale(0.0f);
    this->Seconds(AutoDesactiveBase::kDefaultDelay - 2 * testsupport::EngineTest::kFrame);
    EXPECT_TRUE(object.IsLive());
    this->Seconds(2 * testsupport::EngineTest::kFrame);
    EXPECT_FALSE(object.IsLive());
    // Game time has not moved at all, so the removal can only have been timed by real time.
    EXPECT_EQ(this->engine->Time().Time(), 0.0);
}

TYPED_TEST(DelayedRemovalTest, SecondInitDoesNotPostponeTheFirstRemoval) {
    TypeParam& effect = this->template MakeEffect<TypeParam>();
    const Handle<SceneObject> object = &effect.Object();
    effect.Init();
    this->GameSeconds(0.5);
    effect.Init();
    // The check comes one frame after 1 s, when the first Init is due. Had the second Init
    // restarted the delay at 0.5 s, the object would live until 1.5 s.
    this->GameSeconds(0.5 + testsupport::EngineTest::kFrame);
    EXPECT_FALSE(object.IsLive());
    EXPECT_TRUE(this->log->Lines().empty());
}

TEST_F(AutoDesactiveTest, GameVariantWithoutDismissByDelayStaysAfterInit) {
    AutoDesactive& effect = MakeEffect<AutoDesactive>();
    effect.DismissByDelay = false;
    const Handle<SceneObject> object = &effect.Object();
    effect.Init();
    GameSeconds(3 * AutoDesactiveBase::kDefaultDelay);
    EXPECT_TRUE(object.IsLive());
}

TEST_F(AutoDesactiveTest, FrameworkVariantInitRemovesWhateverTheFlags) {
    FrameworkAutoDesactive& effect = MakeEffect<FrameworkAutoDesactive>();
    // With both flags off, Init and its delay are the only trigger left for this variant.
    effect.DismissByAnimEvent = false;
    effect.DismissWhenInvisible = false;
    const Handle<SceneObject> object = &effect.Object();
    effect.Init();
    GameSeconds(AutoDesactiveBase::kDefaultDelay + kFrame);
    EXPECT_FALSE(object.IsLive());
}

// One row of the table: the variant, the id and flag it is given, and which of the two objects
// must be gone afterwards.
struct AnimEndCase : testsupport::NamedCase {
    bool framework;
    int animId;
    bool dismissByAnimEvent;
    bool effectRemoved;
    bool parentRemoved;
};

class AnimationEndTest : public AutoDesactiveTest, public ::testing::WithParamInterface<AnimEndCase> {};

TEST_P(AnimationEndTest, RemovesWhatTheVariantAndIdSay) {
    const AnimEndCase& c = GetParam();
    SceneObject& parent = scene().CreateObject("Tip");
    // The two variants are different types, so one branch is cast to the shared base to give the
    // conditional expression a common type.
    AutoDesactiveBase& effect =
        c.framework ? static_cast<AutoDesactiveBase&>(MakeEffect<FrameworkAutoDesactive>(&parent))
                    : MakeEffect<AutoDesactive>(&parent);
    effect.DismissByAnimEvent = c.dismissByAnimEvent;
    const Handle<SceneObject> parentHandle = &parent;
    const Handle<SceneObject> object = &effect.Object();
    effect.OnAnimationPlayFinished(c.animId);
    // Gives a removal requested by the call a frame to take effect before the handles are asked.
    Frames(1);
    EXPECT_EQ(!object.IsLive(), c.effectRemoved);
    EXPECT_EQ(!parentHandle.IsLive(), c.parentRemoved);
}

// Id 100 makes the game variant take its parent, and the effect goes with it; id 7 takes the
// effect alone. The framework variant leaves the parent even for 100. Without the flag, neither
// object is touched.
INSTANTIATE_TEST_SUITE_P(
    Ends, AnimationEndTest,
    ::testing::Values(AnimEndCase{"GameId100TakesTheParent", false, 100, true, true, true},
                      AnimEndCase{"GameOtherIdTakesOnlyItself", false, 7, true, true, false},
                      AnimEndCase{"GameWithoutFlagKeepsBoth", false, 100, false, false, false},
                      AnimEndCase{"FrameworkId100TakesOnlyItself", true, 100, true, true, false},
                      AnimEndCase{"FrameworkWithoutFlagKeepsBoth", true, 3, false, false, false}),
    testsupport::CaseName{});

TEST_F(AutoDesactiveTest, GameId100OnARootObjectRemovesItself) {
    AutoDesactive& effect = MakeEffect<AutoDesactive>();
    effect.DismissByAnimEvent = true;
    const Handle<SceneObject> object = &effect.Object();
    // There is no parent to take, so this id falls back to the object itself.
    effect.OnAnimationPlayFinished(AutoDesactive::kRemoveParentAnimId);
    Frames(1);
    EXPECT_FALSE(object.IsLive());
}

TEST_F(AutoDesactiveTest, StringAnimationEndRemovesOnlyWithTheFlag) {
    for (const bool flag : {false, true}) {
        AutoDesactive& effect = MakeEffect<AutoDesactive>();
        effect.DismissByAnimEvent = flag;
        const Handle<SceneObject> object = &effect.Object();
        effect.OnAnimationPlayFinished2("100");
        Frames(1);
        EXPECT_EQ(object.IsLive(), !flag);
    }
}

TEST_F(AutoDesactiveTest, SwitchingOffTheParentRemovesTheEffectWhenDismissWhenInvisible) {
    for (const bool flag : {false, true}) {
        SceneObject& parent = scene().CreateObject("Tips");
        AutoDesactive& effect = MakeEffect<AutoDesactive>(&parent);
        effect.DismissWhenInvisible = flag;
        const Handle<SceneObject> object = &effect.Object();
        // The effect's own active switch is not touched; it becomes invisible through its parent.
        parent.SetActive(false);
        Frames(1);
        EXPECT_EQ(object.IsLive(), !flag);
    }
}

TEST_F(AutoDesactiveTest, DisablingTheComponentRemovesTheEffectWhenDismissWhenInvisible) {
    AutoDesactive& effect = MakeEffect<AutoDesactive>();
    effect.DismissWhenInvisible = true;
    const Handle<SceneObject> object = &effect.Object();
    // Here the object stays active and only the component is switched off, which counts as
    // invisible too.
    effect.SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(object.IsLive());
}

TEST_F(AutoDesactiveTest, DesactiveSwitchesTheObjectOffWithoutRemovingIt) {
    AutoDesactive& effect = MakeEffect<AutoDesactive>();
    effect.Init();
    effect.Desactive();
    GameSeconds(2 * AutoDesactiveBase::kDefaultDelay);
    // Reading through effect is valid only because the object survived, although the delay begun
    // by Init has run out twice over.
    EXPECT_FALSE(effect.Object().ActiveSelf());
}

TEST_F(AutoDesactiveTest, RemovalTriggersMeetingInOneFrameAreHarmless) {
    SceneObject& parent = scene().CreateObject("Tip");
    AutoDesactive& effect = MakeEffect<AutoDesactive>(&parent);
    // A zero delay brings the timed removal into the same frame as the two animation ends below,
    // one of which also takes the parent.
    effect.Delay = 0.0f;
    effect.DismissByAnimEvent = true;
    effect.DismissWhenInvisible = true;
    const Handle<SceneObject> parentHandle = &parent;
    effect.Init();
    effect.OnAnimationPlayFinished(AutoDesactive::kRemoveParentAnimId);
    effect.OnAnimationPlayFinished2("end");
    // The second frame lets a late trigger meet an object that is already gone.
    Frames(2);
    EXPECT_FALSE(parentHandle.IsLive());
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AutoDesactiveTest, EngineShutdownWithInvisibleRemovalPendingIsHarmless) {
    MakeEffect<AutoDesactive>().DismissWhenInvisible = true;
    MakeEffect<FrameworkAutoDesactive>().DismissWhenInvisible = true;
    // Destroying the engine tears down effects that react to being switched off. The log is held
    // outside the engine, so it can still be read.
    engine.reset();
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
