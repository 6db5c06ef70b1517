/*
 * Pulls tagged cubes and bombs towards a point under the magnet while they stay inside its
 * trigger, and keeps the shared table of rigid bodies. Awake stores the authored scale, Start
 * applies the current mode, and Init refills the table for a level. Switching the range on goes
 * through ApplyMode, which enlarges the trigger, starts the effects and launches the routine that
 * later switches everything back.
 */
#include "gameplay/Magnite.h"

#include <array>

#include "gameplay/StageTags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace KaloGame {

namespace {
// Closer than this to the target the direction is undefined; such an object is already there.
constexpr float kMinPullDistance = 1e-5f;

// Settings are edited in a local copy, so they must be written back to take effect.
void SetLooping(engine::ParticleEffect& effect, bool looping) {
    engine::ParticleSettings settings = effect.Settings();
    settings.looping = looping;
    effect.SetSettings(settings);
}
}  // namespace

std::unordered_map<const engine::SceneObject*, Magnite::RigEntry> Magnite::m_rigDict;

engine::RigidBody* Magnite::RegisteredBody(const engine::SceneObject& object) {
    const auto found = m_rigDict.find(&object);
    if (found == m_rigDict.end() || found->second.object.Get() != &object) {
        return nullptr;
    }
    return found->second.body.Get();
}

// The scale has to be read here, before Start runs ApplyMode: that call writes m_rangeNormal back
// to the transform, and its default of one would replace the authored size.
void Magnite::Awake() {
    m_rigDict.clear();
    m_rangeNormal = GetTransform().LocalScale();
}

void Magnite::Start() {
    ApplyMode();
}

void Magnite::Init() {
    // A new level starts with the magnet as it always is: a fever from the last one's streak ends here.
    if (m_rangeActive) {
        // Stopping the routines first matters: a RangeOff still waiting from the last level would
        // otherwise cut short a fever begun in this one.
        StopAllRoutines();
        m_rangeActive = false;
        ApplyMode();
    }
    // Entries of the previous level go before the scene is walked, so the table holds just the
    // bodies found now.
    m_rigDict.clear();
    for (const auto& root : GetEngine().GetScene().Roots()) {
        for (engine::RigidBody* body : root->GetComponentsInChildren<engine::RigidBody>(true)) {
            m_rigDict[&body->Object()] = {&body->Object(), body};
        }
    }
}

void Magnite::SetRangeActive(bool active) {
    m_rangeActive = active;
    ApplyMode();
}

void Magnite::ApplyMode() {
    if (m_rangeActive) {
        GetTransform().SetLocalScale(m_rangePower);
        Particle->SetActive(true);
        LoopFeverEffects();
        StartRoutine(RangeOff());
        StartRoutine(FeverSystem());
    } else {
        GetTransform().SetLocalScale(m_rangeNormal);
        Particle->SetActive(false);
    }
}

engine::Routine Magnite::FeverSystem() {
    co_return;
}

// With 2.7 s of looping and 1.5 s of fading, the wide trigger and the stronger pull last 4.2 s in
// all; m_rangeActive stays true through the fade.
engine::Routine Magnite::RangeOff() {
    co_await engine::WaitSeconds{kFeverLoopSeconds};
    StopFeverLooping();
    co_await engine::WaitSeconds{kFeverFadeSeconds};
    m_rangeActive = false;
    ApplyMode();
}

std::array<engine::ParticleEffect*, 2> Magnite::FeverEffects() const {
    const auto& children = Particle->Children();
    return {Particle->GetComponent<engine::ParticleEffect>(),
            children.empty() ? nullptr : children.front()->GetComponent<engine::ParticleEffect>()};
}

void Magnite::LoopFeverEffects() {
    // The last fever's fade switched looping off, and its emission may have ended with it.
    for (engine::ParticleEffect* effect : FeverEffects()) {
        if (effect != nullptr) {
            SetLooping(*effect, true);
            effect->Play(false);
        }
    }
}

void Magnite::StopFeverLooping() {
    for (engine::ParticleEffect* effect : FeverEffects()) {
        if (effect != nullptr) {
            SetLooping(*effect, false);
        }
    }
}

void Magnite::OnTriggerStay(engine::Collider& other) {
    engine::SceneObject& object = other.Object();
    const bool isBomb = object.CompareTag(StageTags::kBomb);
    if (!isBomb && !object.CompareTag(StageTags::kCube)) {
        return;
    }
    engine::RigidBody* body = RegisteredBody(object);
    if (body == nullptr) {
        // A body that joined the scene after Init is not in the table, so it is looked up on the
        // object itself.
        body = object.GetComponent<engine::RigidBody>();
    }
    if (body == nullptr) {
        engine::Log::Error("Magnite: " + object.Name() + " is tagged " + object.Tag() +
                           " but has no rigid body to pull");
        return;
    }
    const engine::Vector3 target = GetTransform().Position() - engine::Vector3::Up() * kTargetDrop;
    const engine::Vector3 offset = target - object.GetTransform().Position();
    const float distance = offset.Length();
    if (distance < kMinPullDistance) {
        return;
    }
    const engine::Vector3 dir = offset / distance;
    if (isBomb) {
        // As a plain force the pull depends on mass: 5 on a bomb of mass 2 gives an acceleration
        // of 2.5. Fever leaves this value alone.
        body->AddForce(dir * kBombForce, engine::ForceMode::Force);
    } else {
        const float pull = m_rangeActive ? kFeverCubeAcceleration : kCubeAcceleration;
        // Acceleration mode ignores mass, so light and heavy cubes are drawn in equally fast.
        body->AddForce(dir * pull, engine::ForceMode::Acceleration);
    }
}

}  // namespace KaloGame
