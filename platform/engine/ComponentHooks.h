#pragma once

#include <concepts>
#include <string_view>

#include "platform/engine/Hook.h"

namespace engine {

class Collider;
class Component;
struct Collision;

// Calls component hooks on behalf of the engine's systems. An exception thrown by a hook is logged
// with the component's type and object name, and the frame carries on.
class ComponentHooks {
public:
    static void Awake(Component& component);
    static void OnEnable(Component& component);
    static void Start(Component& component);
    static void Update(Component& component);
    static void FixedUpdate(Component& component);
    static void LateUpdate(Component& component);
    static void OnDisable(Component& component);
    static void OnDestroy(Component& component);
    static void OnTriggerEnter(Component& component, Collider& other);
    static void OnTriggerStay(Component& component, Collider& other);
    static void OnTriggerExit(Component& component, Collider& other);
    static void OnCollisionEnter(Component& component, const Collision& collision);
    static void OnApplicationPause(Component& component, bool paused);

    // Logs an exception that escaped game code running for `component` in `where`.
    static void ReportException(const Component& component, std::string_view where);

    // The filtered hooks that T, or a class between it and Component, declares again. Named through
    // T, a hook nobody redeclared is Component's own protected one, which this friend may reach; a
    // redeclared one belongs to another class, or is out of reach here when it is not public.
    template <class T>
    static constexpr HookSet TakenBy() {
        HookSet hooks = 0;
        if constexpr (!requires {
                          { &T::Update } -> std::same_as<void (Component::*)()>;
                      }) {
            hooks |= HookBit(Hook::Update);
        }
        if constexpr (!requires {
                          { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
                      }) {
            hooks |= HookBit(Hook::FixedUpdate);
        }
        if constexpr (!requires {
                          { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
                      }) {
            hooks |= HookBit(Hook::LateUpdate);
        }
        if constexpr (!requires {
                          { &T::OnTriggerEnter } -> std::same_as<void (Component::*)(Collider&)>;
                      }) {
            hooks |= HookBit(Hook::TriggerEnter);
        }
        if constexpr (!requires {
                          { &T::OnTriggerStay } -> std::same_as<void (Component::*)(Collider&)>;
                      }) {
            hooks |= HookBit(Hook::TriggerStay);
        }
        if constexpr (!requires {
                          { &T::OnTriggerExit } -> std::same_as<void (Component::*)(Collider&)>;
                      }) {
            hooks |= HookBit(Hook::TriggerExit);
        }
        if constexpr (!requires {
                          { &T::OnCollisionEnter } -> std::same_as<void (Component::*)(const Collision&)>;
                      }) {
            hooks |= HookBit(Hook::CollisionEnter);
        }
        return hooks;
    }
};

}  // namespace engine
