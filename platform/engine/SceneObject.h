#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentHooks.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Hook.h"

namespace engine {

class Component;
class HookReceivers;
class Scene;
class Transform;

// A named node of the scene tree carrying components. Created and owned by the Scene.
class SceneObject final : public Tracked {
public:
    ~SceneObject() override;

    Scene& GetScene() const { return *m_scene; }
    Transform& GetTransform() const { return *m_transform; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // Layers 0 to 31; a value outside is clamped and logged.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    // Bumped whenever the layer changes, so that physics can re-evaluate the object's pairs.
    uint32_t LayerStamp() const { return m_layerStamp; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // Objects that should outlive a scene change carry this mark; with a single scene it only records intent.
    void MarkSurvivesSceneLoads() { m_survivesSceneLoads = true; }
    bool SurvivesSceneLoads() const { return m_survivesSceneLoads; }
    bool IsDestroyPending() const { return m_destroyPending; }

    SceneObject* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_children; }
    SceneObject* FindChild(std::string_view name) const;

    // Adds a component built from the arguments. On an active object it wakes at once (created, then
    // enabled).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), ComponentHooks::TakenBy<T>());
        return added;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // The components whose type overrides `hook`, in component order. The list is kept until a
    // component is added or removed; a list already handed out stays as it was until asked for again.
    const std::vector<Component*>& ComponentsTaking(Hook hook) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    SceneObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component, HookSet hooks);
    void Remove(const Component& component);
    template <class F>
    void ForEachInTree(bool includeInactive, F&& visit) const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    uint32_t m_layerStamp = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_survivesSceneLoads = false;
    bool m_destroyPending = false;
    bool m_wakeDeferred = false;  // created inside an open build batch
    SceneObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::unique_ptr<HookReceivers> m_hookReceivers;  // made for objects that are asked
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class F>
void SceneObject::ForEachInTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    visit(*this);
    for (const auto& child : m_children) {
        child->ForEachInTree(includeInactive, visit);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree(includeInactive, [&](const SceneObject& object) {
        if (found == nullptr) {
            found = object.GetComponent<T>();
        }
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachInTree(includeInactive, [&](const SceneObject& object) {
        for (T* component : object.GetComponents<T>()) {
            found.push_back(component);
        }
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object != nullptr; object = object->m_parent) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
