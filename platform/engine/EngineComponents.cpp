#include "platform/engine/EngineComponents.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/TemplateFields.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& renderer, TemplateFields& fields) {
        if (fields.Has("material")) {
            renderer.SetMaterial(fields.Asset<Material>("material"));
        }
    });
}

}  // namespace engine
