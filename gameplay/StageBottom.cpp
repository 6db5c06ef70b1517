/*
 * Handles what falls through the trigger below the hole. Entry plays the burst and sound, and for
 * a bomb also sets off the blast and the failure; exit is where a cube is scored and counted.
 * Reset must run once the stage is loaded, because the count starts from its CubeNum. Each counted
 * cube is then destroyed or remembered, progress is refreshed, and the level is won when the count
 * runs out.
 */
#include "gameplay/StageBottom.h"

#include <algorithm>

#include "core/AutoDesactive.h"
#include "core/Game.h"
#include "gameplay/BombBlast.h"
#include "gameplay/GamePlay.h"
#include "gameplay/Stage.h"
#include "gameplay/StageTags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "profile/User.h"
#include "ui/AudioManager.h"
#include "ui/GameScreen.h"

namespace KaloGame {

namespace {
constexpr int kLayerBits = 32;
constexpr const char* kSwallowClip = "Swallow";
constexpr float kSwallowVolume = 1.0f;
}  // namespace

void StageBottom::Start() {
    // Replaces whatever particlePos held before Start.
    particlePos = kParticlePos;
}

void StageBottom::Reset() {
    count = static_cast<float>(GamePlay::Instance->GetStage()->CubeNum);
    m_countedAndKept.clear();
}

void StageBottom::CubeAdd() {
    GamePlay& flow = *GamePlay::Instance;
    flow.SetScore(Game::User().BestScore() + kCubeScore);
    flow.GameScreen->OnScoreChanged();
}

void StageBottom::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& object = other.Object();
    const bool isBomb = object.CompareTag(StageTags::kBomb);
    if (!isBomb && !object.CompareTag(StageTags::kCube)) {
        return;
    }
    // A bomb always gets its burst; cubes only while there is room.
    if (isBomb || static_cast<int>(Object().Children().size()) < kMaxBursts) {
        // The limit covers the sound as well: with six children already under the counter, a
        // further cube falls in silently but is still counted on exit.
        PlayBurst(object);
        if (AudioManager::Instance) {
            AudioManager::Instance->PlaySound(kSwallowClip, kSwallowVolume);
        }
    }
    if (isBomb) {
        if (BombBlast* blast = Blast.Get()) {
            blast->Explode();
        }
        GamePlay::Instance->GameFailWithDelay();
    }
}

void StageBottom::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject& object = other.Object();
    if (object.CompareTag(StageTags::kCube)) {
        CountSwallowed(object);
    } else if (object.CompareTag(StageTags::kBomb)) {
        // A bomb that passes right through reports the failure twice, once on entry and once here.
        GamePlay::Instance->GameFailWithDelay();
    }
}

void StageBottom::CountSwallowed(engine::SceneObject& cube) {
    CubeAdd();
    // The count drops before Progress is read below, so the screen already includes this cube.
    count -= 1.0f;
    if (IsIgnoredLayer(cube.Layer())) {
        // A kept cube is held by handle, so the list does not own it and Reset can simply drop the
        // entries.
        m_countedAndKept.emplace_back(&cube);
    } else {
        GetEngine().GetScene().Destroy(cube);
    }
    GamePlay::Instance->GameScreen->SetProgresss(GamePlay::Instance->Progress());
    // The count moves in whole steps: from 3 it goes 2, 1, 0, and the third cube ends the level.
    if (count < 1.0f) {
        GamePlay::Instance->GameSuccessWithFx();
    }
}

bool StageBottom::WasCountedAndKept(const engine::SceneObject& cube) const {
    return std::any_of(
        m_countedAndKept.begin(), m_countedAndKept.end(),
        [&cube](const engine::Handle<engine::SceneObject>& kept) { return kept.Get() == &cube; });
}

bool StageBottom::IsIgnoredLayer(int layer) const {
    // The remainder keeps the shift below 32, where it is defined; layer 9 tests bit 512, and
    // layer 33 would test the same bit as layer 1.
    const unsigned bit = 1u << (static_cast<unsigned>(layer) % kLayerBits);
    return (static_cast<unsigned>(IgnoreLayerMask) & bit) != 0;
}

void StageBottom::PlayBurst(const engine::SceneObject& fallen) {
    if (!fxTemplate) {
        engine::Log::Error("StageBottom on " + Object().Name() + " has no fxTemplate for the swallow burst");
        return;
    }
    const engine::InstantiateResult copy =
        GetEngine().Instantiate(*fxTemplate, engine::Placement::AsAuthored(&GetTransform()));
    if (!copy) {
        return;
    }
    if (auto* effect = copy.object->GetComponentInChildren<engine::ParticleEffect>(true)) {
        if (const auto* renderer = fallen.GetComponent<engine::MeshRenderer>()) {
            // Without a mesh renderer on the fallen object the burst keeps the template's colour.
            effect->SetStartColor(renderer->GetColor());
        }
        effect->GetTransform().SetLocalPosition(particlePos);
    }
    if (auto* removal = copy.object->GetComponent<AutoDesactive>()) {
        // Bursts have to go away again, since those left under the counter use up the room that
        // OnTriggerEnter checks.
        removal->Init();
    } else {
        engine::Log::Error(fxTemplate->File() + ": the swallow burst has no AutoDesactive on its root");
    }
}

}  // namespace KaloGame
