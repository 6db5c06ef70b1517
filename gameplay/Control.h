#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

namespace KaloGame {

// Turns the finger's relative motion into motion of the target point, keeps the point inside the
// play area and lets the hole chase it, like a trackpad: the hole never jumps to the finger.
class Control final : public engine::Component {
public:
    // The screen in play units: 930 wide, 1900 high, 0 at the centre.
    static constexpr float kPlayUnitsWide = 930.0f;
    static constexpr float kPlayUnitsHigh = 1900.0f;
    // Largest motion of the target point per axis per step, in play units per second.
    static constexpr float kMaxStepMotion = 20.0f;
    // The hole covers Δt × 25 of the way to the target point each step.
    static constexpr float kChaseRate = 25.0f;

    engine::Handle<engine::RigidBody> rig;
    engine::Handle<engine::Transform> MovePoint;
    engine::Vector3 currentMousePos{};
    engine::Vector3 lastMousPos{};
    engine::Vector3 forcePrepare{};
    engine::Vector3 force{};
    float sensitivity = 1.0f;

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Vector3 PointerInPlayUnits() const;
};

}  // namespace KaloGame
