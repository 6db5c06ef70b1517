/*
 * Shields the frame from exceptions thrown by game code. Each hook wrapper hands its call as a
 * lambda to Guarded, which runs it at once and passes anything thrown to ReportException, where it
 * becomes one error line. Nothing is returned, so a caller cannot tell a hook that failed from one
 * that finished.
 */
#include "platform/engine/ComponentHooks.h"

#include <exception>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"

namespace engine {

namespace {
template <class Call>
void Guarded(Component& component, std::string_view where, Call&& call) {
    try {
        call();
    } catch (...) {
        // Must stay inside the handler: ReportException takes no exception argument and finds the
        // current one by rethrowing it.
        ComponentHooks::ReportException(component, where);
    }
}
}  // namespace

void ComponentHooks::ReportException(const Component& component, std::string_view where) {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled to sort it by type; called outside a handler, this
        // would end the program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    // Component has virtual functions, so typeid yields the derived type of the object, not
    // Component itself.
    Log::Error("exception in " + TypeName(typeid(component)) + "::" + std::string(where) + " on '" +
               component.Name() + "': " + what);
}

void ComponentHooks::Awake(Component& c) {
    Guarded(c, "Awake", [&] { c.Awake(); });
}
void ComponentHooks::OnEnable(Component& c) {
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}
void ComponentHooks::Start(Component& c) {
    Guarded(c, "Start", [&] { c.Start(); });
}
void ComponentHooks::Update(Component& c) {
    Guarded(c, "Update", [&] { c.Update(); });
}
void ComponentHooks::FixedUpdate(Component& c) {
    Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
}
void ComponentHooks::LateUpdate(Component& c) {
    Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
}
void ComponentHooks::OnDisable(Component& c) {
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}
void ComponentHooks::OnDestroy(Component& c) {
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}
void ComponentHooks::OnTriggerEnter(Component& c, Collider& other) {
    Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void ComponentHooks::OnTriggerStay(Component& c, Collider& other) {
    Guarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
}
void ComponentHooks::OnTriggerExit(Component& c, Collider& other) {
    Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}
void ComponentHooks::OnCollisionEnter(Component& c, const Collision& collision) {
    Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
}
void ComponentHooks::OnApplicationPause(Component& c, bool paused) {
    Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}

}  // namespace engine
