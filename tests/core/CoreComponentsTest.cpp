/*
 * Checks that the core components can be built from JSON templates once they are registered with
 * the engine. Each test passes a template through Copy, which parses and instantiates it, and then
 * reads the fields back from the built components. A template with a wrong field type must yield
 * no object and log where the mistake is.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AnimationEvent.h"
#include "core/AutoDesactive.h"
#include "core/CoreComponents.h"
#include "core/FrameworkAutoDesactive.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"

namespace {

using KaloGame::AutoDesactive;
using KaloGame::FrameworkAutoDesactive;

class CoreComponentsTest : public testsupport::EngineTest {
protected:
    // Must come before a template is instantiated, since templates refer to these components by
    // type name.
    CoreComponentsTest() { KaloGame::RegisterCoreComponents(engine->GetComponentRegistry()); }

    // Returns null both when the text does not parse and when the object cannot be built; a parse
    // error also fails the test with its message.
    engine::SceneObject* Copy(const std::string& json) {
        const auto parsed = engine::Template::Parse(json, "Effect/Test");
        EXPECT_TRUE(parsed) << parsed.error;
        return parsed ? engine->Instantiate(*parsed.asset).object : nullptr;
    }
};

TEST_F(CoreComponentsTest, TemplatesSetEveryFieldOfBothVariants) {
    // The values differ from the defaults, such as 0.4 against 1.0 for Delay, so a field that was
    // ignored would show.
    engine::SceneObject* object = Copy(R"({"name": "Burst", "components": [
        {"type": "AutoDesactive", "Delay": 0.4, "DismissByDelay": false, "IgnoreTimeScale": true,
         "DismissByAnimEvent": true, "DismissWhenInvisible": true},
        {"type": "FrameworkAutoDesactive", "Delay": 2.5, "IgnoreTimeScale": true,
         "DismissByAnimEvent": true, "DismissWhenInvisible": true},
        {"type": "AnimationEvent"}]})");
    ASSERT_NE(object, nullptr);
    const auto* game = object->GetComponent<AutoDesactive>();
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(game->Delay, 0.4f);
    EXPECT_FALSE(game->DismissByDelay);
    EXPECT_TRUE(game->IgnoreTimeScale && game->DismissByAnimEvent && game->DismissWhenInvisible);
    const auto* framework = object->GetComponent<FrameworkAutoDesactive>();
    ASSERT_NE(framework, nullptr);
    EXPECT_FLOAT_EQ(framework->Delay, 2.5f);
    EXPECT_TRUE(framework->IgnoreTimeScale && framework->DismissByAnimEvent &&
                framework->DismissWhenInvisible);
    EXPECT_NE(object->GetComponent<KaloGame::AnimationEvent>(), nullptr);
}

TEST_F(CoreComponentsTest, OmittedFieldsKeepTheirDefaults) {
    engine::SceneObject* object = Copy(R"({"name": "Burst", "components": [{"type": "AutoDesactive"}]})");
    ASSERT_NE(object, nullptr);
    const auto* effect = object->GetComponent<AutoDesactive>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->Delay, 1.0f);
    EXPECT_TRUE(effect->DismissByDelay);
    EXPECT_FALSE(effect->IgnoreTimeScale || effect->DismissByAnimEvent || effect->DismissWhenInvisible);
}

TEST_F(CoreComponentsTest, AWrongFieldTypeNamesTheFieldAndBuildsNothing) {
    // The text is valid JSON, so parsing succeeds and the mistake comes to light only while the
    // object is being built.
    EXPECT_EQ(Copy(R"({"name": "Burst", "components": [{"type": "AutoDesactive", "Delay": "soon"}]})"),
              nullptr);
    // The path leads to the field: component 0, then Delay.
    EXPECT_TRUE(log->Contains("/components/0/Delay"));
    Frames(1);
    // No half-built object may be left in the scene after a frame.
    EXPECT_TRUE(scene().Roots().empty());
}

}  // namespace
