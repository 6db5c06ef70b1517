/*
 * Checks how the engine learns which hooks a component type overrides and uses that to call only
 * those components. The first test looks at the type-level result, a set of bits from
 * ComponentHooks::TakenBy. The others put components on an object and look at the list kept for
 * each hook, when it is remade, and which update calls really arrive. The small classes at the top
 * differ in the access of their overrides and in what they inherit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentHooks.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Collider;
using engine::Collision;
using engine::Component;
using engine::ComponentHooks;
using engine::Hook;
using engine::HookBit;
using engine::HookSet;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Overrides nothing, so its set is 0 and no hook list may contain it.
class Plain : public Component {};

// The access levels in these classes vary on purpose: detection must not depend on whether an
// override can be named from outside.
class ProtectedUpdate : public Component {
protected:
    void Update() override {}
};

class PrivateStay : public Component {
    void OnTriggerStay(Collider& /*other*/) override {}
};

class PublicEnterAndCollision : public Component {
public:
    void OnTriggerEnter(Collider& /*other*/) override {}
    void OnCollisionEnter(const Collision& /*collision*/) override {}
};

// Takes its base's hooks without declaring any itself.
class InheritsStay : public PrivateStay {};

// Adds three overrides to the inherited Update, so its expected set has four bits, with both
// sources combined.
class FixedAndLateWithExit : public ProtectedUpdate {
protected:
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void OnTriggerExit(Collider& /*other*/) override {}
};

TEST(ComponentHooksTest, TakenByNamesTheHooksATypeOverridesWhateverTheirAccess) {
    struct Case {
        const char* type;
        HookSet taken;
        HookSet expected;
    };
    // The casts bring combined bits back to HookSet, since | on small integer types gives an int.
    const Case cases[] = {
        {"Plain", ComponentHooks::TakenBy<Plain>(), 0},
        {"ProtectedUpdate", ComponentHooks::TakenBy<ProtectedUpdate>(), HookBit(Hook::Update)},
        {"PrivateStay", ComponentHooks::TakenBy<PrivateStay>(), HookBit(Hook::TriggerStay)},
        {"PublicEnterAndCollision", ComponentHooks::TakenBy<PublicEnterAndCollision>(),
         static_cast<HookSet>(HookBit(Hook::TriggerEnter) | HookBit(Hook::CollisionEnter))},
        {"InheritsStay", ComponentHooks::TakenBy<InheritsStay>(), HookBit(Hook::TriggerStay)},
        {"FixedAndLateWithExit", ComponentHooks::TakenBy<FixedAndLateWithExit>(),
         static_cast<HookSet>(HookBit(Hook::Update) | HookBit(Hook::FixedUpdate) | HookBit(Hook::LateUpdate) |
                              HookBit(Hook::TriggerExit))},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.taken, test.expected) << test.type;
    }
}

class HookReceiversTest : public testsupport::EngineTest {
protected:
    // Initialized from the base fixture's scene, which works because a base class is built before
    // the members of the derived one.
    SceneObject& object = scene().CreateObject("Receiver");
};

TEST_F(HookReceiversTest, ListsHoldTheComponentsTakingEachHookInComponentOrder) {
    // The order of these calls is what the lists must keep: stay before inherited. Plain sits in
    // between to show that it leaves no gap.
    auto& enter = object.AddComponent<PublicEnterAndCollision>();
    object.AddComponent<Plain>();
    auto& stay = object.AddComponent<PrivateStay>();
    auto& inherited = object.AddComponent<InheritsStay>();

    EXPECT_THAT(object.ComponentsTaking(Hook::TriggerStay), ElementsAre(&stay, &inherited));
    EXPECT_THAT(object.ComponentsTaking(Hook::TriggerEnter), ElementsAre(&enter));
    EXPECT_THAT(object.ComponentsTaking(Hook::CollisionEnter), ElementsAre(&enter));
    EXPECT_THAT(object.ComponentsTaking(Hook::TriggerExit), IsEmpty());
}

TEST_F(HookReceiversTest, AddingOrRemovingAComponentRemakesTheListWhenNextAskedFor) {
    auto& first = object.AddComponent<PrivateStay>();
    // Kept as a reference, not a copy, so the check after the next add sees whether adding alone
    // changes the list.
    const std::vector<Component*>& handedOut = object.ComponentsTaking(Hook::TriggerStay);
    ASSERT_THAT(handedOut, ElementsAre(&first));

    auto& second = object.AddComponent<PrivateStay>();
    EXPECT_THAT(handedOut, ElementsAre(&first)) << "a list handed out keeps its content until asked again";
    EXPECT_THAT(object.ComponentsTaking(Hook::TriggerStay), ElementsAre(&first, &second));

    // Destroy only marks the component. It stays in the list until the frame run below has ended,
    // so code walking a list can still meet a component already marked.
    scene().Destroy(first);
    EXPECT_THAT(object.ComponentsTaking(Hook::TriggerStay), ElementsAre(&first, &second))
        << "still there until the end of the frame";
    Frames(1);
    EXPECT_THAT(object.ComponentsTaking(Hook::TriggerStay), ElementsAre(&second));
}

TEST_F(HookReceiversTest, UpdatePhasesCallOnlyTheTypesThatOverrideThem) {
    std::vector<std::string> journal;
    class Counted : public Component {
    public:
        // The journal is held by reference, so no frame may run after it has gone out of scope.
        explicit Counted(std::vector<std::string>& journal) : m_journal(journal) {}

    protected:
        void LateUpdate() override { m_journal.push_back("LateUpdate"); }

    private:
        std::vector<std::string>& m_journal;
    };
    object.AddComponent<Counted>(journal);
    object.AddComponent<Plain>();

    Frames(2);

    // One entry per frame, the first frame included: late updates begin in the frame after which
    // fixed steps have yet to start.
    EXPECT_THAT(journal, ElementsAre("LateUpdate", "LateUpdate"));
    EXPECT_THAT(object.ComponentsTaking(Hook::LateUpdate), ::testing::SizeIs(1));
    // The engine's update phases should have nothing to call here, as neither type overrides
    // Update.
    EXPECT_THAT(object.ComponentsTaking(Hook::Update), IsEmpty());
}

}  // namespace
