/*
 * Exercises what a running engine offers the game: preferences, templates built through its
 * component registry, and access to the current engine. The fixture supplies the engine, and tests
 * that care about its lifetime destroy it with reset and may build another from Settings(). Values
 * seen after such a restart can only have come from the data folder.
 */
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

class EngineFacilitiesTest : public testsupport::EngineTest {};

TEST_F(EngineFacilitiesTest, PreferencesAreStoredInTheDataFolderAndSurviveTheEngine) {
    engine->GetPreferences().SetInt("LevelNum", 11);
    // The first engine has to be gone before the second reads the folder. The fallback 1 below
    // differs from 11, so a lost value would show.
    engine.reset();
    EXPECT_TRUE(std::filesystem::exists(dataFolder.Path() / engine::PreferenceStore::kFileName));
    engine = std::make_unique<engine::Engine>(Settings());
    EXPECT_EQ(engine->GetPreferences().GetInt("LevelNum", 1), 11);
}

TEST_F(EngineFacilitiesTest, WithoutDataFolderPreferencesStayInMemoryQuietly) {
    // Without this reset, the assignment below would build the new engine while the old one was
    // still alive.
    engine.reset();
    engine::EngineSettings settings = Settings();
    settings.dataDirectory.clear();
    engine = std::make_unique<engine::Engine>(settings);
    EXPECT_TRUE(engine->GetPreferences().SetString("UserName", "Guest417"));
    EXPECT_EQ(engine->GetPreferences().GetString("UserName"), "Guest417");
    EXPECT_FALSE(engine->GetPreferences().IsPersistent());
    // Leaving the data folder empty is a valid choice, so it logs nothing, unlike a folder that
    // cannot be used.
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(EngineFacilitiesTest, InstantiatesTemplatesWithTheEngineRegistry) {
    struct Marker : engine::Component {
        int value = 0;
    };
    // The registration has to come before Instantiate, which looks up "Marker" by name. The value
    // starts at 0, so 25 proves that this reader ran.
    engine->GetComponentRegistry().Register<Marker>(
        "Marker", [](Marker& marker, engine::TemplateFields& fields) { marker.value = fields.Int("value"); });
    testsupport::TempFolder content;
    content.Write("Thing.json", R"({"name": "Thing", "position": [1, 2, 3],
                                   "components": [{"type": "Marker", "value": 25}]})");
    engine::Resources resources(content.Path());
    const auto thing = resources.Load<engine::Template>("Thing");
    ASSERT_NE(thing, nullptr);
    const engine::InstantiateResult copy = engine->Instantiate(*thing);
    ASSERT_TRUE(copy) << copy.error;
    EXPECT_EQ(copy.object->GetComponent<Marker>()->value, 25);
    EXPECT_EQ(copy.object->GetTransform().Position(), engine::Vector3(1, 2, 3));
}

TEST_F(EngineFacilitiesTest, CurrentIsTheRunningEngine) {
    EXPECT_TRUE(engine::Engine::HasCurrent());
    EXPECT_EQ(&engine::Engine::Current(), engine.get());
    // Destroying the engine also withdraws it as the current one.
    engine.reset();
    EXPECT_FALSE(engine::Engine::HasCurrent());
}

}  // namespace
