/*
 * A component's Awake claims a static handle, and the tests check who wins. The first copy is
 * published and its object survives scene loads, while a later copy gets false, stops waking and
 * loses its object at the end of the frame.
 */
#include "core/SingleInstance.h"

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "support/EngineFixture.h"

namespace {

// Counts how far each copy's Awake got.
class Lone final : public engine::Component {
public:
    static inline engine::Handle<Lone> Instance;
    bool woke = false;

protected:
    void Awake() override {
        if (!KaloGame::ClaimSingleInstance(*this, Instance)) {
            return;
        }
        woke = true;
    }
};

class SingleInstanceTest : public testsupport::EngineTest {
protected:
    // The handle is static and would carry over from one test to the next, so it is cleared before
    // and after each one.
    SingleInstanceTest() { Lone::Instance.Reset(); }
    ~SingleInstanceTest() override { Lone::Instance.Reset(); }
};

TEST_F(SingleInstanceTest, TheFirstCopyIsPublishedAndASecondDestroysItsObjectAtTheEndOfTheFrame) {
    engine::SceneObject& firstObject = scene().CreateObject("First");
    Lone& first = firstObject.AddComponent<Lone>();
    engine::SceneObject& secondObject = scene().CreateObject("Second");
    Lone& second = secondObject.AddComponent<Lone>();
    // Unlike the reference, the handle can still be asked about the object once it has been
    // destroyed.
    const engine::Handle<engine::SceneObject> secondHandle(&secondObject);

    EXPECT_EQ(Lone::Instance.Get(), &first);
    EXPECT_TRUE(first.woke);
    EXPECT_TRUE(firstObject.SurvivesSceneLoads());
    EXPECT_FALSE(second.woke) << "the duplicate stops waking";
    EXPECT_FALSE(secondObject.SurvivesSceneLoads());
    Frames(1);
    EXPECT_FALSE(secondHandle.IsLive());
    EXPECT_EQ(Lone::Instance.Get(), &first);
}

TEST_F(SingleInstanceTest, ACopyWakingAfterTheFirstIsGoneTakesItsPlace) {
    engine::SceneObject& firstObject = scene().CreateObject("First");
    firstObject.AddComponent<Lone>();
    scene().Destroy(firstObject);
    // Destruction needs the frame to go through; without it the handle would still be live and the
    // next copy would count as a duplicate.
    Frames(1);
    ASSERT_FALSE(Lone::Instance.IsLive());

    Lone& next = scene().CreateObject("Next").AddComponent<Lone>();
    EXPECT_EQ(Lone::Instance.Get(), &next);
    EXPECT_TRUE(next.woke);
}

}  // namespace
