#pragma once

#include <array>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class ParticleEffect;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace KaloGame {

// The pull around the hole that tips rim objects in, and the level's table of rigid bodies that the
// mouth uses to release objects held still. Fever widens the pull and strengthens it on cubes.
class Magnite final : public engine::Component {
public:
    static constexpr float kCubeAcceleration = 70.0f;
    static constexpr float kFeverCubeAcceleration = 170.0f;
    static constexpr float kBombForce = 5.0f;
    // The pull aims this far below the magnet's centre, so objects tip over the rim and down.
    static constexpr float kTargetDrop = 0.5f;
    static constexpr engine::Vector3 kFeverScale{1.9f, 0.09f, 1.9f};
    // Fever runs at full strength, then its effect dies out before the pull returns to normal.
    static constexpr float kFeverLoopSeconds = 2.7f;
    static constexpr float kFeverFadeSeconds = 1.5f;

    // An entry keeps the object's handle too: an address reused by a later object never matches.
    struct RigEntry {
        engine::Handle<engine::SceneObject> object;
        engine::Handle<engine::RigidBody> body;
    };
    // Process-wide: every rigid body of the scene by its object, rebuilt at each stage reset.
    static std::unordered_map<const engine::SceneObject*, RigEntry> m_rigDict;
    // The live body registered for `object`, or null.
    static engine::RigidBody* RegisteredBody(const engine::SceneObject& object);

    // The fever effect: a particle effect on the object and one on its first child.
    engine::Handle<engine::SceneObject> Particle;

    void Init();
    bool RangeActive() const { return m_rangeActive; }
    void SetRangeActive(bool active);
    engine::Routine FeverSystem();
    engine::Routine RangeOff();

    engine::Vector3 RangeNormal() const { return m_rangeNormal; }

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void ApplyMode();
    // The fever effect: the one on Particle and the one on its first child, either may be missing.
    std::array<engine::ParticleEffect*, 2> FeverEffects() const;
    void LoopFeverEffects();
    void StopFeverLooping();

    engine::Vector3 m_rangeNormal = engine::Vector3::One();
    engine::Vector3 m_rangePower = kFeverScale;
    bool m_rangeActive = false;
};

}  // namespace KaloGame
