/*
 * Counts quick successive hits and shows a random tip when enough fall into one short window.
 * AddPerfect raises the count, Update ages the window and clears it on expiry, and ShowText places
 * the tip under TipRoot. The handle m_tip keeps a second tip from appearing while one is live.
 */
#include "gameplay/PerfectManager.h"

#include "core/AutoDesactive.h"
#include "core/VectorExtension.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace KaloGame {

engine::Handle<PerfectManager> PerfectManager::manager;

void PerfectManager::Awake() {
    manager = this;
}

void PerfectManager::Update() {
    if (count > 0) {
        // The window runs from its first hit and later hits do not extend it; at rate 3 it reaches
        // 1 after a third of a second.
        time += GetEngine().Time().DeltaTime() * kWindowRate;
    }
    if (time >= 1.0f) {
        count = 0;
        time = 0.0f;
    }
}

void PerfectManager::AddPerfect() {
    ++count;
    // The threshold is drawn afresh on each hit and truncated: a draw of 9.8 becomes 9, so the
    // tenth hit passes it.
    const int threshold = static_cast<int>(engine::Random::Range(perfectZone.x, perfectZone.y));
    if (count > threshold) {
        ShowText();
        // The streak restarts even if ShowText returned early because a tip was live.
        count = 0;
        time = 0.0f;
    }
}

void PerfectManager::ShowText() {
    if (m_tip.IsLive()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(TipTemplates.size()));
    const engine::Template& tip = *TipTemplates.at(static_cast<size_t>(index));
    const engine::InstantiateResult copy =
        GetEngine().Instantiate(tip, engine::Placement::AsAuthored(&*TipRoot));
    if (!copy) {
        return;
    }
    m_tip = copy.object;
    copy.object->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    if (AutoDesactive* removal = copy.object->GetComponent<AutoDesactive>()) {
        removal->Init();
    } else {
        engine::Log::Error(tip.File() + ": a praise tip needs an AutoDesactive on its root to go away again");
    }
    const engine::Vector3 scale = TipRoot->LocalScale();
    for (engine::ParticleEffect* effect : copy.object->GetComponentsInChildren<engine::ParticleEffect>()) {
        engine::Transform& transform = effect->GetTransform();
        // Each effect's own scale is multiplied by TipRoot's, axis by axis.
        transform.SetLocalScale(VectorExtension::Multiply(transform.LocalScale(), scale));
    }
}

}  // namespace KaloGame
