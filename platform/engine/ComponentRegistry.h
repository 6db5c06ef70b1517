#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class TemplateFields;

// Maps the component type names used in templates to the code that adds and fills such a component:
//   registry.Register<Stage>("Stage", [](Stage& stage, TemplateFields& fields) {
//       stage.CubeNum = fields.Int("CubeNum");
//   });
// Builders run while the copy is still being built, before any hook of it; references they ask for
// are bound after the whole copy exists.
class ComponentRegistry {
public:
    template <class T>
    using Builder = std::function<void(T& component, TemplateFields& fields)>;

    // A second registration of the same name is refused with an error line; the first one stays.
    template <class T>
    void Register(std::string typeName, Builder<T> build = {});

    bool Contains(std::string_view typeName) const;
    // Adds a component of the named type to `object` and reads its fields; null for an unknown name.
    Component* Build(std::string_view typeName, SceneObject& object, TemplateFields& fields) const;

private:
    using Factory = std::function<Component&(SceneObject& object, TemplateFields& fields)>;
    void Add(std::string typeName, Factory factory);

    std::map<std::string, Factory, std::less<>> m_factories;
};

template <class T>
void ComponentRegistry::Register(std::string typeName, Builder<T> build) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Add(std::move(typeName),
        [build = std::move(build)](SceneObject& object, TemplateFields& fields) -> Component& {
            T& component = object.AddComponent<T>();
            if (build) {
                build(component, fields);
            }
            return component;
        });
}

}  // namespace engine
