/*
 * Applies numbered theme templates to a small scene and checks where the copy lands and what the
 * floor ends up wearing. The fixture writes three materials to a temporary resource folder, starts
 * an engine that reads from it, and adds a parent object and a floor with the plain material. The
 * parameterised test writes one theme file per case before calling ApplyTheme, then checks the
 * copy, the floor's material and the log. The last test asks for a theme that has no file.
 */
#include "gameplay/Theme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

constexpr std::string_view kMissingFloor = "with a mesh renderer for the floor";

// A theme's floor child as the template writes it; the scenery beside it has a look of its own.
std::string ThemeWith(const std::string& floorChild) {
    // The tree wears Bark, so a floor that took its look from another child would no longer hold
    // the plain material the failing cases expect.
    return R"({"name": "Scene_2", "children": [)" + floorChild +
           R"(, {"name": "Tree", "components": [{"type": "MeshRenderer", "material": "Material/Bark"}]}]})";
}

struct ThemeCase : testsupport::NamedCase {
    std::string floorChild;
    bool floorTakesTheLook;
};

// Themes in a resource folder of the test's own, copied under an "Env" object with a floor beside it.
class ThemeTest : public ::testing::Test {
protected:
    // The material files must be written before the Load that reads one of them. Giving the floor
    // a material of its own lets a test tell "left alone" from "cleared".
    ThemeTest() {
        resources.Write("Material/Ground.json", R"({"color": [0.2, 0.8, 0.2, 1.0]})");
        resources.Write("Material/Bark.json", R"({"color": [0.5, 0.3, 0.1, 1.0]})");
        resources.Write("Material/Plain.json", R"({"color": [1, 1, 1, 1]})");
        floor.SetMaterial(engine.GetResources().Load<engine::Material>("Material/Plain"));
    }

    static engine::EngineSettings ReadingFrom(const testsupport::TempFolder& folder) {
        engine::EngineSettings settings;
        settings.resourceDirectory = folder.Path();
        return settings;
    }

    // Members are built in this order: the engine needs the folder, and the two references below
    // need the engine's scene. Destruction runs backwards, so the engine goes before its folder
    // does.
    testsupport::TempFolder resources{"kalo-themes"};
    engine::ScopedLogCapture log;
    engine::Engine engine{ReadingFrom(resources)};
    engine::SceneObject& environment = engine.GetScene().CreateObject("Env");
    engine::MeshRenderer& floor =
        engine.GetScene().CreateObject("Plane").AddComponent<engine::MeshRenderer>();
};

class ThemeFloorTest : public ThemeTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ThemeFloorTest, TheCopyGoesUnderTheParentAndTheFloorTakesItsFloorChildsLookOrTheFaultIsLoggedOnce) {
    resources.Write("Theme/Scene_2.json", ThemeWith(GetParam().floorChild));
    const auto plain = floor.GetMaterial();

    const engine::Transform* theme = KaloGame::ApplyTheme(engine, 2, &environment.GetTransform(), floor);

    // A missing floor child does not make the call fail: the copy is still returned and still
    // hangs under the parent.
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->Object().Name(), "Scene_2");
    EXPECT_EQ(theme->Parent(), &environment.GetTransform());
    if (GetParam().floorTakesTheLook) {
        ASSERT_NE(floor.GetMaterial(), nullptr);
        EXPECT_EQ(floor.GetMaterial()->path, "Material/Ground");
        EXPECT_EQ(log->Count(kMissingFloor), 0u);
    } else {
        // A child without a renderer is logged with the same words as a child that is not there.
        EXPECT_EQ(floor.GetMaterial(), plain);
        EXPECT_EQ(log->Count(kMissingFloor), 1u);
        EXPECT_EQ(log->Count("Theme/Scene_2.json: the theme has no child \"2\""), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FloorChildren, ThemeFloorTest,
    ::testing::Values(
        ThemeCase{{"FloorChildWithItsLook"},
                  R"({"name": "2", "components": [{"type": "MeshRenderer", "material": "Material/Ground"}]})",
                  true},
        ThemeCase{
            {"FloorChildUnderAnotherName"},
            R"({"name": "Ground", "components": [{"type": "MeshRenderer", "material": "Material/Ground"}]})",
            false},
        ThemeCase{{"FloorChildWithoutARenderer"}, R"({"name": "2"})", false}),
    testsupport::CaseName{});

TEST_F(ThemeTest, AThemeThatIsNotThereGivesNoCopyAndLeavesTheFloorAsItWas) {
    const auto plain = floor.GetMaterial();
    EXPECT_EQ(KaloGame::ApplyTheme(engine, 3, &environment.GetTransform(), floor), nullptr);
    EXPECT_EQ(floor.GetMaterial(), plain);
    // No children means that nothing half-made was left under the parent.
    EXPECT_EQ(environment.GetTransform().ChildCount(), 0);
}

}  // namespace
