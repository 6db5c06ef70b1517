/*
 * Passes a component's requests on to the object, scene and scheduler behind it. The object
 * pointer leads to all of them: the object gives the scene, the scene the engine, and the engine
 * the scheduler. Nearly everything here therefore needs the component to be on an object already;
 * Describe checks for that itself.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_object->GetTransform();
}
Engine& Component::GetEngine() const {
    return m_object->GetScene().GetEngine();
}
const std::string& Component::Name() const {
    return m_object->Name();
}

std::string Component::Describe(std::string_view kind) const {
    std::string text(kind);
    if (m_object != nullptr) {
        text += " on '" + Name() + "'";
    }
    return text;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Set before the scene is told, so IsActiveAndEnabled already gives the new answer during Wake
    // or Sleep.
    m_enabled = enabled;
    Scene& scene = m_object->GetScene();
    if (enabled) {
        // On an inactive object, or while waking is deferred, enabling only records the flag.
        if (m_object->ActiveInHierarchy() && !m_object->m_wakeDeferred) {
            scene.Wake(*this);
        }
    } else {
        scene.Sleep(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A refused routine is dropped unstarted and the caller gets an empty handle.
    if (!m_object->ActiveInHierarchy() || m_destroyPending) {
        Log::Warning("a routine cannot start on '" + Name() + "' while it is inactive or being destroyed");
        return {};
    }
    return GetEngine().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& routine) {
    if (RoutineState* state = routine.State()) {
        GetEngine().GetScheduler().Stop(*state);
    }
    // The caller's handle is cleared even when there was no state to stop.
    routine.Reset();
}

void Component::StopAllRoutines() {
    GetEngine().GetScheduler().StopAll(*this);
}

// Unlike StartRoutine, this accepts calls while the object is inactive.
void Component::ScheduleCall(std::string_view name, float delaySeconds, std::function<void()> call) {
    GetEngine().GetScheduler().ScheduleCall(*this, name, delaySeconds, std::move(call));
}

bool Component::IsCallPending(std::string_view name) const {
    return GetEngine().GetScheduler().IsCallPending(*this, name);
}

bool Component::IsAnyCallPending() const {
    return GetEngine().GetScheduler().IsAnyCallPending(*this);
}

void Component::CancelCall(std::string_view name) {
    GetEngine().GetScheduler().CancelCall(*this, name);
}

void Component::CancelAllCalls() {
    GetEngine().GetScheduler().CancelAllCalls(*this);
}

}  // namespace engine
