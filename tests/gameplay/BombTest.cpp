/*
 * On its first activation a bomb multiplies the local scale of its fire by the smallest absolute
 * component of its own scale. MakeBomb writes a JSON template with the wanted numbers, parses it
 * and instantiates it, so the link to the fire is resolved as it is for real content. The last
 * test calls the factor function alone, without a scene.
 */
#include "gameplay/Bomb.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/GameplayComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace KaloGame {
namespace {

using engine::Vector3;

class BombTest : public testsupport::EngineTest {
protected:
    // The template names its components by type, so the types have to be registered before
    // MakeBomb instantiates one.
    BombTest() { RegisterGameplayComponents(engine->GetComponentRegistry()); }

    // A bomb of `scale` whose fire is authored at `fireScale`, copied from a template and run one frame.
    engine::SceneObject* MakeBomb(Vector3 scale, Vector3 fireScale,
                                  const std::string& fireFix = R"({"ref": "Fire"})") {
        // `fireFix` is inserted without quotes, so it can be a reference object or a plain null.
        const std::string text = R"({"name": "Bomb", "tag": "Bomb", "scale": [)" + Numbers(scale) +
                                 R"(], "components": [{"type": "Bomb", "FireFix": )" + fireFix +
                                 R"(}], "children": [{"name": "Fire", "scale": [)" + Numbers(fireScale) +
                                 R"(], "components": [{"type": "ParticleEffect"}]}]})";
        engine::LoadResult<engine::Template> parsed = engine::Template::Parse(text, "Test/Bomb.json");
        // ASSERT macros need a function that returns void. A parse error is therefore reported
        // here, and the null result lets the test stop itself.
        EXPECT_TRUE(parsed) << parsed.error;
        engine::SceneObject* bomb = parsed ? engine->Instantiate(*parsed.asset).object : nullptr;
        Frames(1);
        return bomb;
    }

    static Vector3 FireScale(const engine::SceneObject& bomb) {
        // The local scale is read because the world scale would contain the bomb's own scale as
        // well.
        return bomb.GetTransform().Find("Fire")->LocalScale();
    }

private:
    static std::string Numbers(Vector3 v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    }
};

struct FireCase {
    Vector3 bombScale;
    Vector3 fireScale;
    Vector3 expected;
};

TEST_F(BombTest, FirstActivationScalesTheFireByTheSmallestScaleOfTheBomb) {
    // In the fourth case the absolute components are 1, 0.4 and 2, so the factor is 0.4 and the
    // fire {1, 2, 1} becomes {0.4, 0.8, 0.4}. The last case has factor 3, which shows that the
    // fire may also grow.
    const FireCase cases[] = {
        {{0.5f, 0.5f, 0.5f}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}}, {{1, 1, 1}, {2, 1, 3}, {2, 1, 3}},
        {{2, 0.8f, 1.5f}, {1, 1, 1}, {0.8f, 0.8f, 0.8f}},    {{1, -0.4f, 2}, {1, 2, 1}, {0.4f, 0.8f, 0.4f}},
        {{3, 3, 3}, {0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "bomb scale " << c.bombScale.x << ", " << c.bombScale.y << ", " << c.bombScale.z);
        engine::SceneObject* bomb = MakeBomb(c.bombScale, c.fireScale);
        ASSERT_NE(bomb, nullptr);
        const Vector3 fire = FireScale(*bomb);
        EXPECT_FLOAT_EQ(fire.x, c.expected.x);
        EXPECT_FLOAT_EQ(fire.y, c.expected.y);
        EXPECT_FLOAT_EQ(fire.z, c.expected.z);
    }
}

TEST_F(BombTest, FireIsScaledOnceOnlyWhateverTheFramesAfter) {
    engine::SceneObject* bomb = MakeBomb({0.5f, 0.5f, 0.5f}, {1, 1, 1});
    ASSERT_NE(bomb, nullptr);
    Frames(10);
    // A second scaling would give 0.25.
    EXPECT_FLOAT_EQ(FireScale(*bomb).x, 0.5f);
}

TEST_F(BombTest, BombWithoutFireLogsAnErrorNamingItAndLeavesTheRestAlone) {
    // Only the link is missing here. The child named Fire still exists, so its untouched scale can
    // be read below.
    engine::SceneObject* bomb = MakeBomb({0.5f, 0.5f, 0.5f}, {1, 1, 1}, "null");
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(log->Contains("Bomb"));
    EXPECT_TRUE(log->Contains("FireFix"));
    EXPECT_FLOAT_EQ(FireScale(*bomb).x, 1.0f);
}

TEST(BombFireScaleTest, SmallestAbsoluteComponentIsTheFactor) {
    EXPECT_FLOAT_EQ(Bomb::FireScale({0.7f, 0.9f, 0.8f}), 0.7f);
    EXPECT_FLOAT_EQ(Bomb::FireScale({-0.3f, 0.9f, 0.8f}), 0.3f);
    // A zero component shrinks the fire to nothing.
    EXPECT_FLOAT_EQ(Bomb::FireScale({1, 1, 0}), 0.0f);
}

}  // namespace
}  // namespace KaloGame
