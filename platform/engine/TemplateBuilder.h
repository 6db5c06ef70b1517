#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/JsonValues.h"
#include "platform/engine/Template.h"
#include "platform/engine/TemplateFields.h"

namespace engine {

class Component;
class ComponentRegistry;
class Resources;
class Scene;
class SceneObject;
class Transform;

// Makes one copy of a template: checks the component types, builds the tree inside a build batch,
// binds the references, and on a fault destroys the partial copy before anything of it wakes.
class TemplateBuilder {
public:
    TemplateBuilder(const Template& source, Scene& scene, const ComponentRegistry& components,
                    Resources& resources);

    InstantiateResult Build(const Placement& placement);

private:
    struct BuiltObject {
        SceneObject* object = nullptr;
        std::vector<std::pair<std::string_view, Component*>> components;  // by template type name
    };

    std::optional<JsonFault> CheckTypes(const TemplateNode& node) const;
    SceneObject& CreateTree(const TemplateNode& node, Transform* parent);
    Component* AddComponent(const TemplateComponent& entry, SceneObject& object);
    std::optional<JsonFault> ResolveReferences() const;
    const TemplateNode* FindNode(std::string_view path) const;

    const Template& m_source;
    Scene& m_scene;
    const ComponentRegistry& m_components;
    Resources& m_resources;
    std::unordered_map<const TemplateNode*, BuiltObject> m_built;
    std::vector<TemplateReference> m_references;
    std::optional<JsonFault> m_fault;
};

}  // namespace engine
