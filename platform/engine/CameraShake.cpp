#include "platform/engine/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
// Two unrelated rates, so the wobble does not trace a line; no random draw, so that a shake leaves the
// game's shared generator as it was.
constexpr float kWobbleRateX = 170.0f;
constexpr float kWobbleRateY = 230.0f;
}  // namespace

void CameraShake::Shake(float seconds, float amplitude) {
    if (!(seconds > 0.0f)) {
        return;
    }
    if (m_remaining <= 0.0f) {
        m_elapsed = 0.0f;
    }
    m_remaining = std::max(m_remaining, seconds);
    m_length = m_elapsed + m_remaining;
    m_amplitude = amplitude;
}

void CameraShake::LateUpdate() {
    if (m_remaining <= 0.0f) {
        return;
    }
    const float dt = GetEngine().Time().UnscaledDeltaTime();
    m_elapsed += dt;
    m_remaining -= dt;
    // Fades out as it ends, like a motor running down; across the view, along its own right and up.
    const float strength = m_amplitude * std::clamp(m_remaining / m_length, 0.0f, 1.0f);
    Transform& transform = GetTransform();
    m_rest = transform.Position();
    m_offsetOn = true;
    const Vector3 offset = transform.Right() * (strength * std::sin(m_elapsed * kWobbleRateX)) +
                           transform.Up() * (strength * std::cos(m_elapsed * kWobbleRateY));
    transform.SetPosition(m_rest + offset);
    StartRoutine(TakeOffAtEndOfFrame());
}

Routine CameraShake::TakeOffAtEndOfFrame() {
    co_await EndOfFrame{};
    TakeOff();
}

void CameraShake::TakeOff() {
    if (m_offsetOn) {
        GetTransform().SetPosition(m_rest);
        m_offsetOn = false;
    }
}

}  // namespace engine
