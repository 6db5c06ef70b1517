/*
 * Update and FixedUpdate share the last pointer position: a new touch resets it, and each fixed
 * step in the game state measures the finger's motion from it. That motion shifts the target
 * point, which is held within a circle round the stage centre, and the body then moves part of the
 * way there. With no finger down the point rests, but the body still closes in on it.
 */
#include "gameplay/Control.h"

#include <algorithm>

#include "gameplay/GamePlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RigidBody.h"

namespace KaloGame {

engine::Vector3 Control::PointerInPlayUnits() const {
    engine::Engine& engine = GetEngine();
    const engine::Vector2 pointer = engine.GetInput().PointerPosition();
    const engine::Screen& screen = engine.GetScreen();
    // The right edge gives (1 - 0.5) * 930 = 465, the left edge -465.
    return {(pointer.x / static_cast<float>(screen.Width()) - 0.5f) * kPlayUnitsWide,
            (pointer.y / static_cast<float>(screen.Height()) - 0.5f) * kPlayUnitsHigh, 0.0f};
}

void Control::Update() {
    // A new touch starts from where it lands, so it never makes the hole jump.
    if (GetEngine().GetInput().PointerWentDown()) {
        currentMousePos = PointerInPlayUnits();
        lastMousPos = currentMousePos;
    }
}

void Control::FixedUpdate() {
    const GamePlay& flow = *GamePlay::Instance;
    if (!flow.IsGameState()) {
        return;
    }
    const engine::Input& input = GetEngine().GetInput();
    currentMousePos = PointerInPlayUnits();
    if (input.PointerWentDown()) {
        lastMousPos = currentMousePos;
    }
    if (input.PointerHeld()) {
        forcePrepare = lastMousPos - currentMousePos;
        // The difference is last minus current, so the sign is turned back: a finger going from 10
        // to 14 gives -4, then 4.
        forcePrepare.x = std::clamp(-forcePrepare.x, -kMaxStepMotion, kMaxStepMotion);
        // Vertical finger motion becomes depth, so y must be read here before it is cleared below.
        forcePrepare.z = std::clamp(-forcePrepare.y, -kMaxStepMotion, kMaxStepMotion);
        forcePrepare.y = 0.0f;
        force = forcePrepare;
        lastMousPos = currentMousePos;
    }

    const float dt = GetEngine().Time().DeltaTime();
    engine::Transform& point = *MovePoint;
    point.Translate(force * dt * sensitivity, engine::Transform::Space::Self);

    const engine::Vector3 p = point.Position();
    engine::Vector2 v{p.x, p.z};
    const engine::Vector2 center = flow.StageCenterV2;
    const engine::Vector2 fromCenter = v - center;
    const float radius = flow.HoleMoveRadius();
    if (fromCenter.Length() > radius) {
        // Pulls the point back along its own direction: at distance 10 with radius 4, the offset
        // is multiplied by 0.4.
        v = center + fromCenter * (radius / fromCenter.Length());
    }
    point.SetPosition({v.x, p.y, v.y});

    const engine::Vector3 a = GetTransform().Position();
    const engine::Vector3 b = point.Position();
    // A step of 0.02 s covers half the gap; from 0.04 s on, the cap stops the body overshooting
    // the point.
    const float t = std::min(dt * kChaseRate, 1.0f);
    const engine::Vector3 n = a + (b - a) * t;
    rig->MovePosition({n.x, a.y, n.z});
    // Cleared so that each motion counts once; otherwise the point would drift on after the finger
    // lifts.
    force = {};
}

}  // namespace KaloGame
