#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {

// A short wobble of its object, felt like a phone's buzz: what the desktop shows for a vibration. The
// offset is put on after the late updates and taken off at the end of the frame, so only what is drawn
// moves; physics, game code and the view-fitted walls always see the object at rest.
class CameraShake final : public Component {
public:
    static constexpr float kDefaultAmplitude = 0.04f;

    // Shakes for `seconds` of real time (a buzz does not stop with the game's clock); a shake asked for
    // while one runs lasts as long as the longer of the two.
    void Shake(float seconds, float amplitude = kDefaultAmplitude);
    bool Shaking() const { return m_remaining > 0.0f; }

protected:
    void LateUpdate() override;
    // Switched off between the late updates and the end of the frame: the routine stops, the offset
    // still comes off.
    void OnDisable() override { TakeOff(); }

private:
    Routine TakeOffAtEndOfFrame();
    void TakeOff();

    float m_remaining = 0.0f;
    float m_elapsed = 0.0f;
    float m_length = 0.0f;
    float m_amplitude = kDefaultAmplitude;
    // Where the object stood before this frame's offset: put back as it was, not by subtracting, so that
    // rounding never leaves it drifted.
    Vector3 m_rest{};
    bool m_offsetOn = false;
};

}  // namespace engine
