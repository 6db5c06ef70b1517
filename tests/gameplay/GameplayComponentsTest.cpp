/*
 * Checks that level templates written as JSON turn into scene objects with working gameplay
 * components, and that bad component data is refused with a useful message. Each test passes its
 * text to Copy, which parses it under a made-up asset path and instantiates it in the fixture's
 * engine. The component types are registered in the fixture's constructor, before any template
 * names them.
 */
#include "gameplay/GameplayComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "gameplay/Bomb.h"
#include "gameplay/Stage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"

namespace KaloGame {
namespace {

class GameplayComponentsTest : public testsupport::EngineTest {
protected:
    GameplayComponentsTest() { RegisterGameplayComponents(engine->GetComponentRegistry()); }

    // A parse error fails the test here and gives back an empty result, so callers must check the
    // result before they touch its object. The path passed to Parse is the one that later error
    // messages quote.
    engine::InstantiateResult Copy(std::string_view text) {
        engine::LoadResult<engine::Template> parsed = engine::Template::Parse(text, "Stage/Stage_Test.json");
        if (!parsed) {
            ADD_FAILURE() << parsed.error;
            return {};
        }
        return engine->Instantiate(*parsed.asset);
    }
};

TEST_F(GameplayComponentsTest, LevelRootGetsItsStageWithTheCubeCountAndBombsTheirFire) {
    // The reference is a path from the template's root, which is why it reads Bomb_1/Fire although
    // the bomb that holds it is itself Bomb_1.
    const engine::InstantiateResult copy = Copy(R"({"name": "Stage_Test",
        "components": [{"type": "Stage", "CubeNum": 12}],
        "children": [{"name": "Bomb_1", "components": [{"type": "Bomb", "FireFix": {"ref": "Bomb_1/Fire"}}],
                      "children": [{"name": "Fire", "components": [{"type": "ParticleEffect"}]}]}]})");
    ASSERT_TRUE(copy) << copy.error;

    ASSERT_NE(copy.object->GetComponent<Stage>(), nullptr);
    EXPECT_EQ(copy.object->GetComponent<Stage>()->CubeNum, 12);
    const Bomb* bomb = copy.object->FindChild("Bomb_1")->GetComponent<Bomb>();
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(bomb->FireFix.IsLive());
    EXPECT_EQ(bomb->FireFix->Object().Name(), "Fire");
}

// The pointer is the place of the bad field inside the JSON: /components/1/FireFix is the FireFix
// field of the second component, counting from zero.
struct Fault {
    std::string_view components;
    std::string_view pointer;
};

// The cases are a missing number, a number of the wrong type, a missing reference and a reference
// to an object that does not exist. All of them must parse, since Copy reports a parse error as a
// test failure, and be refused only when the template is instantiated.
TEST_F(GameplayComponentsTest, StageWithoutACubeCountOrBombWithoutItsFireFieldFailsTheCopyNamingTheField) {
    const Fault cases[] = {
        {R"([{"type": "Stage"}])", "/components/0/CubeNum"},
        {R"([{"type": "Stage", "CubeNum": "ten"}])", "/components/0/CubeNum"},
        {R"([{"type": "Stage", "CubeNum": 3}, {"type": "Bomb"}])", "/components/1/FireFix"},
        {R"([{"type": "Bomb", "FireFix": {"ref": "Nowhere"}}])", "/components/0/FireFix"},
    };
    for (const Fault& fault : cases) {
        SCOPED_TRACE(fault.components);
        const engine::InstantiateResult copy =
            Copy(R"({"components": )" + std::string(fault.components) + "}");
        EXPECT_FALSE(copy);
        EXPECT_NE(copy.error.find("Stage/Stage_Test.json"), std::string::npos) << copy.error;
        EXPECT_NE(copy.error.find(fault.pointer), std::string::npos) << copy.error;
    }
}

}  // namespace
}  // namespace KaloGame
