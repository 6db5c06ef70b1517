/*
 * Owns a tree of objects and takes their components through a fixed life cycle. RefreshActive and
 * CloseBatch wake objects; Wake calls Awake and OnEnable and queues the Start that RunStarts later
 * makes; RunHook then calls the frame hooks of started, enabled components. Destroy only marks and
 * queues, and RunDestruction later calls the last hooks and frees the memory. Since hooks may
 * change the scene while it is being walked, the queues hold handles that are checked for null,
 * and m_components keeps its slots in place until CompactComponents.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace engine {

Scene::Scene(Engine& engine) : m_engine(&engine) {}

Scene::~Scene() {
    Clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& created = *object;
    // Must be set before RefreshActive, which would otherwise wake the object before the batch is
    // complete. CloseBatch clears it.
    created.m_wakeDeferred = IsBuilding();
    if (parent != nullptr) {
        created.m_parent = &parent->Object();
        parent->Object().m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    if (IsBuilding()) {
        m_batchCreated.emplace_back(&created);
    }
    // Needs m_parent in place, because an object under an inactive parent is inactive whatever its
    // own flag says.
    RefreshActive(created);
    return created;
}

Scene::BuildBatch::BuildBatch(Scene& scene) : m_scene(scene) {
    ++m_scene.m_openBatches;
}

Scene::BuildBatch::~BuildBatch() {
    m_scene.CloseBatch();
}

void Scene::CloseBatch() {
    // Batches nest by count: with two open, closing the inner one goes from 2 to 1 and wakes
    // nothing.
    if (--m_openBatches > 0) {
        return;
    }
    // Taken out first, since a hook called below may open a batch of its own and add to
    // m_batchCreated.
    const auto created = std::move(m_batchCreated);
    m_batchCreated.clear();
    // All flags are cleared before the first hook runs, so a hook that activates another object of
    // this batch does not find it still deferred.
    for (const auto& handle : created) {
        if (SceneObject* object = handle.Get()) {
            object->m_wakeDeferred = false;
        }
    }
    for (const auto& handle : created) {
        SceneObject* object = handle.Get();
        // An object that is inactive now is woken by RefreshActive once it becomes active.
        if (object != nullptr && object->m_activeInHierarchy) {
            WakeObject(*object);
        }
    }
}

void Scene::Register(Component& component) {
    component.m_sceneIndex = static_cast<uint32_t>(m_components.size());
    m_components.push_back(&component);
    ++m_liveComponents;
}

// Leaves a hole instead of erasing, so a RunHook loop in progress keeps its place and the
// m_sceneIndex of the other components still fits.
void Scene::Unregister(Component& component) {
    m_components[component.m_sceneIndex] = nullptr;
    --m_liveComponents;
    m_needsCompaction = true;
}

// May be called repeatedly: m_awoken allows one Awake, m_enableNotified one OnEnable until Sleep
// clears it, and m_startQueued one place in the queue. A disabled component on a woken object
// still gets its Awake, but no OnEnable.
void Scene::Wake(Component& component) {
    if (component.m_destroyPending) {
        return;
    }
    if (!component.m_awoken) {
        component.m_awoken = true;
        ComponentHooks::Awake(component);
    }
    // Awake may have switched the object or the component off again.
    if (!component.m_enableNotified && component.m_enabled && component.m_object->m_activeInHierarchy &&
        !component.m_destroyPending) {
        component.m_enableNotified = true;
        ComponentHooks::OnEnable(component);
        if (!component.m_started && !component.m_startQueued) {
            component.m_startQueued = true;
            m_startQueue.emplace_back(&component);
        }
    }
}

// OnDisable is called only to answer an earlier OnEnable, so a component that was never enabled
// hears nothing.
void Scene::Sleep(Component& component) {
    if (component.m_enableNotified) {
        component.m_enableNotified = false;
        ComponentHooks::OnDisable(component);
    }
}

void Scene::WakeObject(SceneObject& object) {
    if (object.m_wakeDeferred) {
        return;
    }
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (&component != object.m_transform) {
            Wake(component);
        }
    }
}

// An object is active when its own flag and its parent's result are both true. The walk stops
// where the result stays the same, because children depend on nothing else above them: switching
// off an object under an inactive parent changes nothing further down.
void Scene::RefreshActive(SceneObject& object) {
    const bool parentActive = object.m_parent == nullptr || object.m_parent->m_activeInHierarchy;
    const bool active = object.m_activeSelf && parentActive;
    if (active == object.m_activeInHierarchy) {
        return;
    }
    // Stored before any hook runs, because Wake reads it here and the children read it as their
    // parent's state.
    object.m_activeInHierarchy = active;
    if (active) {
        WakeObject(object);
    } else {
        for (size_t i = 0; i < object.m_components.size(); ++i) {
            Component& component = *object.m_components[i];
            Sleep(component);
            // Switching off calls StopAll but not CancelAllCalls, which is left to
            // RetireComponent.
            m_engine->GetScheduler().StopAll(component);
        }
    }
    for (size_t i = 0; i < object.m_children.size(); ++i) {
        RefreshActive(*object.m_children[i]);
    }
}

// Hands ownership to the caller; dropping the result frees the object and its subtree. The object
// must be in its parent's list, or in m_roots when it has no parent.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& siblings = object.m_parent != nullptr ? object.m_parent->m_children : m_roots;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(),
                     [&](const std::unique_ptr<SceneObject>& entry) { return entry.get() == &object; });
    std::unique_ptr<SceneObject> detached = std::move(*found);
    siblings.erase(found);
    object.m_parent = nullptr;
    return detached;
}

void Scene::Reparent(SceneObject& object, SceneObject* parent) {
    // Walks up from the new parent. Meeting the object itself would mean a loop of objects owning
    // each other, cut off from every root.
    for (const SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == &object) {
            Log::Error("'" + object.Name() + "' cannot become a child of itself or of its own descendant");
            return;
        }
    }
    if (object.m_parent == parent) {
        return;
    }
    std::unique_ptr<SceneObject> moved = Detach(object);
    object.m_parent = parent;
    (parent != nullptr ? parent->m_children : m_roots).push_back(std::move(moved));
    RefreshActive(object);
}

// Marks the whole subtree at once but queues only its top, since freeing the top frees the rest.
// From then on Wake, RunStarts and RunHook pass over these components, while OnDisable and
// OnDestroy wait for RunDestruction.
void Scene::Destroy(SceneObject& object) {
    if (object.m_destroyPending) {
        return;
    }
    std::vector<SceneObject*> pending{&object};
    while (!pending.empty()) {
        SceneObject* next = pending.back();
        pending.pop_back();
        next->m_destroyPending = true;
        for (const auto& component : next->m_components) {
            component->m_destroyPending = true;
        }
        for (const auto& child : next->m_children) {
            pending.push_back(child.get());
        }
    }
    m_destroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (&component == component.m_object->m_transform) {
        Log::Error("the transform of '" + component.Name() +
                   "' cannot be removed; destroy the object instead");
        return;
    }
    if (component.m_destroyPending) {
        return;
    }
    component.m_destroyPending = true;
    m_componentDestroyQueue.emplace_back(&component);
}

// The order matters: OnDisable comes before OnDestroy, and routines and calls are stopped between
// them. Only a component that had its Awake gets OnDestroy. The memory is still there afterwards;
// the callers free it.
void Scene::RetireComponent(Component& component) {
    Sleep(component);
    m_engine->GetScheduler().StopAll(component);
    m_engine->GetScheduler().CancelAllCalls(component);
    if (component.m_awoken) {
        ComponentHooks::OnDestroy(component);
    }
    Unregister(component);
}

// Tells parents before children and frees nothing itself, so a hook can still reach the rest of
// the subtree.
void Scene::NotifyDestroyed(SceneObject& object) {
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (&component != object.m_transform) {
            RetireComponent(component);
        }
    }
    for (size_t i = 0; i < object.m_children.size(); ++i) {
        NotifyDestroyed(*object.m_children[i]);
    }
}

void Scene::DestroyNow(SceneObject& object) {
    // Clear comes here without going through Destroy, so the mark is set here too.
    object.m_destroyPending = true;
    NotifyDestroyed(object);
    Detach(object);  // the returned owner frees the whole subtree here
}

void Scene::DestroyComponentNow(Component& component) {
    RetireComponent(component);
    component.m_object->Remove(component);
}

void Scene::RunDestruction() {
    // OnDestroy hooks may destroy more; keep going until nothing is queued.
    while (!m_componentDestroyQueue.empty() || !m_destroyQueue.empty()) {
        // Emptied before any hook runs; whatever the hooks queue is picked up by a later round of
        // the outer loop.
        const auto components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (const auto& handle : components) {
            if (Component* component = handle.Get()) {
                DestroyComponentNow(*component);
            }
        }
        const auto objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (const auto& handle : objects) {
            // Null if the object is already gone, as when Clear freed it along with its root.
            if (SceneObject* object = handle.Get()) {
                DestroyNow(*object);
            }
        }
    }
    CompactComponents();
}

void Scene::CompactComponents() {
    if (!m_needsCompaction) {
        return;
    }
    // Keeps the order but moves entries, so it must not run inside a RunHook loop. Slots A, null,
    // B become A, B, and B's m_sceneIndex goes from 2 to 1, which Unregister relies on.
    m_components.erase(std::remove(m_components.begin(), m_components.end(), nullptr), m_components.end());
    for (size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->m_sceneIndex = static_cast<uint32_t>(i);
    }
    m_needsCompaction = false;
}

void Scene::RunStarts() {
    // A Start may enable further components; they start in this same pass.
    while (!m_startQueue.empty()) {
        const auto queued = std::move(m_startQueue);
        m_startQueue.clear();
        for (const auto& handle : queued) {
            Component* component = handle.Get();
            if (component == nullptr) {
                continue;
            }
            // Cleared even when Start is not called, so a component disabled before its turn can
            // be queued again by its next Wake.
            component->m_startQueued = false;
            if (!component->m_started && component->m_enableNotified && !component->m_destroyPending) {
                component->m_started = true;
                ComponentHooks::Start(*component);
            }
        }
    }
}

template <class Call>
void Scene::RunHook(HookSet required, Call call) {
    // Index loop over the size at entry: components added during the phase wait for the next frame.
    const size_t count = m_components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_components[i];
        // Tested at each step, because an earlier hook may have disabled, marked or removed this
        // component. All bits of `required` must be present; 0, as NotifyApplicationPause passes,
        // asks for none.
        if (component == nullptr || (component->m_hooks & required) != required || !component->m_started ||
            !component->m_enableNotified || component->m_destroyPending) {
            continue;
        }
        call(*component);
    }
}

void Scene::RunUpdates() {
    RunHook(HookBit(Hook::Update), ComponentHooks::Update);
}
void Scene::RunFixedUpdates() {
    RunHook(HookBit(Hook::FixedUpdate), ComponentHooks::FixedUpdate);
}
void Scene::RunLateUpdates() {
    RunHook(HookBit(Hook::LateUpdate), ComponentHooks::LateUpdate);
}

void Scene::NotifyApplicationPause(bool paused) {
    RunHook(0, [paused](Component& component) { ComponentHooks::OnApplicationPause(component, paused); });
}

template <class Visit>
void Scene::VisitObjects(Visit&& visit) const {
    // Depth first, in child order; stops when `visit` returns true.
    std::vector<SceneObject*> pending;
    // Pushed in reverse so that the first root is popped first. With roots A and B, and C under A,
    // the visit goes A, C, B.
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) {
        pending.push_back(it->get());
    }
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        if (visit(*object)) {
            return;
        }
        for (auto it = object->m_children.rbegin(); it != object->m_children.rend(); ++it) {
            pending.push_back(it->get());
        }
    }
}

// Gives the first match in visiting order, or null. Inactive objects and those waiting for
// destruction are found too.
SceneObject* Scene::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitObjects([&](SceneObject& object) {
        found = object.Name() == name ? &object : nullptr;
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    VisitObjects([&](SceneObject& object) {
        if (object.CompareTag(tag)) {
            found.push_back(&object);
        }
        return false;
    });
    return found;
}

void Scene::Clear() {
    // Reads m_roots afresh each time, because the hooks may add or remove roots.
    while (!m_roots.empty()) {
        DestroyNow(*m_roots.back());
    }
    RunDestruction();
    // Dropped last, since the hooks above may have filled both lists again.
    m_startQueue.clear();
    m_batchCreated.clear();
}

}  // namespace engine
