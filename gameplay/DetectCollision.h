#pragma once

#include "platform/engine/Component.h"

namespace KaloGame {

// Switches its object off when it touches an object on a given layer.
class DetectCollision final : public engine::Component {
public:
    int CollisionLayerToDismiss = 0;

    // Kept empty by design: touching the layer only switches the object off.
    void Boom() {}

protected:
    // The engine reports contacts only for colliders that ask: the ones on this object do.
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace KaloGame
