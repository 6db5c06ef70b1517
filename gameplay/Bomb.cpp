/*
 * Scales the fire effect once, at start, by a factor taken from the bomb's own local scale.
 */
#include "gameplay/Bomb.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace KaloGame {

float Bomb::FireScale(engine::Vector3 bombScale) {
    // A scale of (-2, 0.5, 1) gives 0.5; absolute values keep a mirrored bomb from flipping its
    // fire.
    return std::min({std::fabs(bombScale.x), std::fabs(bombScale.y), std::fabs(bombScale.z)});
}

void Bomb::Start() {
    engine::ParticleEffect* fire = FireFix.Get();
    if (fire == nullptr) {
        engine::Log::Error("Bomb on " + Object().Name() + " has no FireFix to scale");
        return;
    }
    engine::Transform& fireTransform = fire->GetTransform();
    // Multiplies the fire's existing scale, so running this twice would compound the factor.
    fireTransform.SetLocalScale(fireTransform.LocalScale() * FireScale(GetTransform().LocalScale()));
}

}  // namespace KaloGame
