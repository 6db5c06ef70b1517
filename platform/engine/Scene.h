#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Hook.h"

namespace engine {

class Component;
class Engine;
class SceneObject;
class Transform;

// Owns every scene object and drives component hooks. Destruction is deferred to the end of the
// frame; construction can be batched so that a whole tree is wired before any of it wakes.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *m_engine; }

    // A new active object, under `parent` or at the root.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame, children included; a second call is harmless.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // While a batch is open, new objects and components are built without hooks; closing the last
    // batch wakes them in creation order (created, then enabled), as if they had all appeared at once.
    class BuildBatch {
    public:
        explicit BuildBatch(Scene& scene);
        ~BuildBatch();
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;

    private:
        Scene& m_scene;
    };
    bool IsBuilding() const { return m_openBatches > 0; }

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_roots; }
    // First object with that name anywhere in the scene, active or not.
    SceneObject* FindObject(std::string_view name) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    size_t ComponentCount() const { return m_liveComponents; }

    // Frame phases, called by the engine.
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void RunDestruction();
    void NotifyApplicationPause(bool paused);
    // Removes everything at once, with hooks; used when the engine shuts down.
    void Clear();

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void Unregister(Component& component);
    void WakeObject(SceneObject& object);
    void Wake(Component& component);
    void Sleep(Component& component);
    void RefreshActive(SceneObject& object);
    void Reparent(SceneObject& object, SceneObject* parent);
    void NotifyDestroyed(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    // The last hooks of a component that goes: disabled, routines and calls dropped, destroyed.
    void RetireComponent(Component& component);
    void CloseBatch();
    // Calls `call` on each started, enabled component that takes every hook in `required`.
    template <class Call>
    void RunHook(HookSet required, Call call);
    void CompactComponents();
    template <class Visit>
    void VisitObjects(Visit&& visit) const;

    Engine* m_engine;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    std::vector<Component*> m_components;  // creation order; null where one was removed
    size_t m_liveComponents = 0;
    std::vector<Handle<Component>> m_startQueue;
    std::vector<Handle<SceneObject>> m_destroyQueue;
    std::vector<Handle<Component>> m_componentDestroyQueue;
    std::vector<Handle<SceneObject>> m_batchCreated;
    int m_openBatches = 0;
    bool m_needsCompaction = false;
};

}  // namespace engine
