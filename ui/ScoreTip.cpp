/*
 * Moves the tip upwards each frame and fades it by its age, over the lifetime that Start takes
 * from the AutoDesactive beside it.
 */
#include "ui/ScoreTip.h"

#include <algorithm>

#include "core/AutoDesactive.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace KaloGame {

void ScoreTip::Start() {
    auto* removal = GetComponent<AutoDesactive>();
    if (removal == nullptr) {
        engine::Log::Error("ScoreTip on " + Object().Name() + " needs an AutoDesactive to go away again");
        return;
    }
    m_lifetime = removal->Delay;
    removal->Init();
}

void ScoreTip::Update() {
    const float dt = GetEngine().Time().DeltaTime();
    m_age += dt;
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + engine::Vector3{0.0f, RiseSpeed * dt, 0.0f});
    // Without an AutoDesactive the lifetime stays 0, and this check then skips both the fade and a
    // division by zero.
    if (auto* group = GetComponent<engine::CanvasGroup>(); group != nullptr && m_lifetime > 0.0f) {
        // At an age of 0.5 s in a 2 s lifetime, alpha is 0.75.
        group->SetAlpha(1.0f - std::clamp(m_age / m_lifetime, 0.0f, 1.0f));
    }
}

}  // namespace KaloGame
