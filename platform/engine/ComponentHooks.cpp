#include "platform/engine/ComponentHooks.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

template <class Call>
void Guarded(Component& component, std::string_view where, Call&& call) {
    try {
        call();
    } catch (...) {
        ComponentHooks::ReportException(component, where);
    }
}
}  // namespace

void ComponentHooks::ReportException(const Component& component, std::string_view where) {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    Log::Error("exception in " + TypeName(component) + "::" + std::string(where) + " on '" +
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
