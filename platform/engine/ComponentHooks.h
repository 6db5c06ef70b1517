#pragma once

#include <string_view>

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
};

}  // namespace engine
