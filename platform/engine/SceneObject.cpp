/*
 * Implements the scene object's side of component ownership, layers and the active flag. Attach
 * takes a component in and passes it to the Scene, which registers it and may wake it; Remove
 * destroys it. Both discard the cached hook lists that ComponentsTaking builds on demand from
 * m_components.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/HookReceivers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
constexpr int kMaxLayer = 31;
}

SceneObject::SceneObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {
    // The transform has no hooks, so it stays out of the scene's update lists.
    auto transform = std::make_unique<Transform>();
    transform->m_object = this;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > kMaxLayer) {
        Log::Error("layer " + std::to_string(layer) + " of '" + m_name + "' is outside 0 to 31; clamped");
        layer = layer < 0 ? 0 : kMaxLayer;
    }
    // Compared after clamping, so asking for 40 on an object already on layer 31 logs an error but
    // leaves the stamp alone.
    if (layer != m_layer) {
        m_layer = layer;
        ++m_layerStamp;
    }
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    m_scene->RefreshActive(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

const std::vector<Component*>& SceneObject::ComponentsTaking(Hook hook) const {
    if (m_hookReceivers == nullptr) {
        m_hookReceivers = std::make_unique<HookReceivers>();
    }
    return m_hookReceivers->Of(hook, m_components);
}

// Owner and hook set are filled in before Register and Wake, so the scene receives a component
// that already knows both. Waking is skipped on an inactive object and on one whose wake an open
// build batch has put off.
void SceneObject::Attach(std::unique_ptr<Component> component, HookSet hooks) {
    component->m_object = this;
    component->m_hooks = hooks;
    Component& attached = *component;
    m_components.push_back(std::move(component));
    if (m_hookReceivers != nullptr) {
        m_hookReceivers->Invalidate();
    }
    m_scene->Register(attached);
    if (m_activeInHierarchy && !m_wakeDeferred) {
        m_scene->Wake(attached);
    }
}

// The component must belong to this object, because erasing at end() is undefined. The erase also
// destroys it, so the reference is dead afterwards.
void SceneObject::Remove(const Component& component) {
    if (m_hookReceivers != nullptr) {
        m_hookReceivers->Invalidate();
    }
    m_components.erase(
        std::find_if(m_components.begin(), m_components.end(),
                     [&](const std::unique_ptr<Component>& entry) { return entry.get() == &component; }));
}

}  // namespace engine
