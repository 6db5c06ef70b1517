/*
 * Dresses the stage by copying a theme's template into the scene and carrying one child's material
 * over to a floor renderer that the caller supplies. An earlier theme's copy is not removed here,
 * so calling again with the same parent adds another beside it.
 */
#include "gameplay/Theme.h"

#include <string>

#include "gameplay/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace KaloGame {

engine::Transform* ApplyTheme(engine::Engine& engine, int theme, engine::Transform* parent,
                              engine::MeshRenderer& floor) {
    const auto scenery = engine.GetResources().Load<engine::Template>(LevelManager::GetThemePath(theme));
    if (!scenery) {
        return nullptr;
    }
    const engine::InstantiateResult copy = engine.Instantiate(
        *scenery, engine::Placement::Local(parent, engine::Vector3::Zero(), engine::Quaternion::Identity(),
                                           engine::Vector3::One()));
    // The floor has not been touched yet, so either early return leaves its material as it was.
    if (!copy) {
        return nullptr;
    }
    const engine::SceneObject* floorChild = copy.object->FindChild(kThemeFloorChild);
    // A missing child and a child without a renderer both end as null, so one check covers the
    // two.
    const auto* floorLook =
        floorChild != nullptr ? floorChild->GetComponent<engine::MeshRenderer>() : nullptr;
    if (floorLook == nullptr) {
        engine::Log::Error(scenery->File() + ": the theme has no child \"" + std::string(kThemeFloorChild) +
                           "\" with a mesh renderer for the floor");
    } else {
        floor.SetMaterial(floorLook->GetMaterial());
    }
    // Also reached after the logged error: null tells the caller there is no copy, not that the
    // floor look is missing.
    return &copy.object->GetTransform();
}

}  // namespace KaloGame
