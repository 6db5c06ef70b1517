#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace KaloGame {

// A bomb's fire is authored for a bomb of scale 1; a bomb placed smaller or larger gets a fire to match.
class Bomb final : public engine::Component {
public:
    engine::Handle<engine::ParticleEffect> FireFix;

    // The factor the fire is scaled by: the smallest of the absolute scale components.
    static float FireScale(engine::Vector3 bombScale);

protected:
    void Start() override;
};

}  // namespace KaloGame
