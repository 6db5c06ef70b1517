/*
 * Looks up, by type name, the factories that Register stores, and calls them to add components to
 * objects.
 */
#include "platform/engine/ComponentRegistry.h"

#include "platform/engine/Log.h"

namespace engine {

bool ComponentRegistry::Contains(std::string_view typeName) const {
    return m_factories.find(typeName) != m_factories.end();
}

Component* ComponentRegistry::Build(std::string_view typeName, SceneObject& object,
                                    TemplateFields& fields) const {
    // The map's std::less<> lets find take the string_view without building a string.
    const auto found = m_factories.find(typeName);
    return found != m_factories.end() ? &found->second(object, fields) : nullptr;
}

void ComponentRegistry::Add(std::string typeName, Factory factory) {
    // emplace alone would also keep the first entry, but silently.
    if (Contains(typeName)) {
        Log::Error("component type '" + typeName + "' is registered twice; the first registration stays");
        return;
    }
    m_factories.emplace(std::move(typeName), std::move(factory));
}

}  // namespace engine
