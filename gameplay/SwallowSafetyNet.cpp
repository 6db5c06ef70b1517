/*
 * Looks at the tagged cubes on a timer and settles those the physics left in a bad place: a
 * falling one that is stuck or far down goes to Counter, any other that left the stage goes back
 * to its middle. Start launches Watch, which runs Check after each wait. Between looks m_falling
 * holds each falling cube's reference height and when it was there; Stuck reads that map while
 * filling the next one.
 */
#include "gameplay/SwallowSafetyNet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/StageBottom.h"
#include "gameplay/StageLayout.h"
#include "gameplay/StageTags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RigidBody.h"

namespace KaloGame {

namespace {
namespace layout = StageLayout;
// Past the fence's outer face, or with its centre under the slab, a cube has left the stage.
constexpr float kBeyondFence = layout::kFenceRadius + 1.0f;
constexpr float kUnderSlab = layout::kFloorTop - layout::kFloorThickness;
// Lower than this, a cube is down in the shaft, whatever its place across it.
constexpr float kBelowFloor = layout::kFloorTop - 0.5f;
}  // namespace

void SwallowSafetyNet::Start() {
    StartRoutine(Watch());
}

engine::Routine SwallowSafetyNet::Watch() {
    while (true) {
        co_await engine::WaitSeconds{kCheckSeconds};
        Check();
    }
}

void SwallowSafetyNet::Check() {
    // Built afresh on each look, so a cube that was counted, is gone or has left the falling layer
    // loses its history.
    FallingCubes falling;
    for (engine::SceneObject* cube : GetEngine().GetScene().FindObjectsWithTag(StageTags::kCube)) {
        if (!cube->ActiveInHierarchy() || cube->IsDestroyPending() || Counter->WasCountedAndKept(*cube)) {
            continue;
        }
        const engine::Vector3 at = cube->GetTransform().Position();
        if (cube->Layer() == layout::kFallingLayer) {
            // Depth comes first: below -5 a cube is counted without the one-second wait in Stuck.
            if (at.y < layout::kFloorTop - kLostDepth || Stuck(*cube, at, falling)) {
                Swallow(*cube);
            }
        } else if (OutOfTheWorld(at)) {
            PutBack(*cube);
        }
    }
    m_falling = std::move(falling);
}

bool SwallowSafetyNet::Stuck(engine::SceneObject& cube, engine::Vector3 at, FallingCubes& next) const {
    const double now = GetEngine().Time().Time();
    FallingCube record{&cube, at.y, now};
    const auto last = m_falling.find(&cube);
    // The key is only an address, so the record's handle must also still give this cube. With a
    // lowest of -0.40, a cube at -0.43 keeps its record, while one at -0.46 gets a new one and its
    // second starts again.
    if (last != m_falling.end() && last->second.object.Get() == &cube &&
        at.y > last->second.lowest - kDescent) {
        const auto* body = cube.GetComponent<engine::RigidBody>();
        const bool still = body == nullptr || body->Velocity().Length() < kStuckSpeed;
        if (still && InTheHole(at) && FitsThroughTheMouth(cube) &&
            now - last->second.lowestSince >= kStuckSeconds) {
            return true;
        }
        // The old height stays as the reference, so slow sinking adds up until it passes kDescent.
        record = last->second;
    }
    next[&cube] = record;
    return false;
}

bool SwallowSafetyNet::InTheHole(engine::Vector3 at) const {
    const engine::Vector3 hole = GetTransform().Position();
    const float fromAxis = engine::Vector2{at.x - hole.x, at.z - hole.z}.Length();
    return fromAxis < layout::kHoleMouthRadius || at.y < kBelowFloor;
}

bool SwallowSafetyNet::FitsThroughTheMouth(const engine::SceneObject& cube) {
    // A unit cube scaled; one wider than the mouth every way rests over it for good, as it should.
    const engine::Vector3 size = cube.GetTransform().LossyScale();
    // One narrow side is enough: 3 by 3 by 1.5 passes, since 1.5 is under 2.
    return std::min({std::abs(size.x), std::abs(size.y), std::abs(size.z)}) < 2.0f * layout::kHoleMouthRadius;
}

void SwallowSafetyNet::Swallow(engine::SceneObject& cube) {
    const engine::Vector3 at = cube.GetTransform().Position();
    char where[64];
    std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", at.x, at.y, at.z);
    engine::Log::Info("SwallowSafetyNet: " + cube.Name() + " stuck in the hole at " + where +
                      ": counted as swallowed");
    Counter->CountSwallowed(cube);
}

bool SwallowSafetyNet::OutOfTheWorld(engine::Vector3 at) {
    const engine::Vector2 fromCentre{at.x - layout::kStageCenter.x, at.z - layout::kStageCenter.y};
    // The limits come to -1 in height and 7 from the centre.
    return at.y < kUnderSlab || fromCentre.Length() > kBeyondFence;
}

void SwallowSafetyNet::PutBack(engine::SceneObject& cube) {
    engine::Log::Warning("SwallowSafetyNet: " + cube.Name() + " left the stage: put back in its middle");
    cube.GetTransform().SetPosition(
        {layout::kStageCenter.x, layout::kFloorTop + kPutBackHeight, layout::kStageCenter.y});
    if (auto* body = cube.GetComponent<engine::RigidBody>()) {
        // Without this the cube would keep the speed it left with and could fly off again.
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

}  // namespace KaloGame
