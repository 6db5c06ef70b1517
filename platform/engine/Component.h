#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/engine/Hook.h"
#include "platform/engine/Routine.h"

namespace engine {

class Collider;
class Engine;
class SceneObject;
class Transform;
struct Collision;

// Base of every component. The scene owns components; hooks are called by the scene in the order
// documented in docs/ARCHITECTURE.md and never by game code.
class Component : public Tracked {
public:
    ~Component() override;

    SceneObject& Object() const { return *m_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const std::string& Name() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroyed, by itself or with its object, and waiting for the end of the frame to go.
    bool IsDestroyPending() const { return m_destroyPending; }
    // Whether this component's type overrides `hook`; the engine calls it only then.
    bool Takes(Hook hook) const { return (m_hooks & HookBit(hook)) != 0; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines run on this component and stop when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

    // Delayed calls by name, in game time. They survive deactivation and go with the component.
    void ScheduleCall(std::string_view name, float delaySeconds, std::function<void()> call);
    bool IsCallPending(std::string_view name) const;
    bool IsAnyCallPending() const;
    void CancelCall(std::string_view name);
    void CancelAllCalls();

protected:
    Component() = default;

    // The component as a log line names it, "rigid body on 'Hole'"; just `kind` while it is not yet on an
    // object, as when its constructor applies a definition.
    std::string Describe(std::string_view kind) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class ComponentHooks;
    friend class Scheduler;

    SceneObject* m_object = nullptr;
    uint32_t m_sceneIndex = 0;
    uint32_t m_scheduledCount =
        0;                // routines and delayed calls, so that stopping them all is cheap when none
    HookSet m_hooks = 0;  // set by AddComponent from the type
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableNotified = false;  // OnEnable ran and OnDisable has not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyPending = false;
};

}  // namespace engine

#include "platform/engine/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_object->GetComponentInParent<T>();
}

}  // namespace engine
