#pragma once

#include "gameplay/StageLayout.h"
#include "platform/engine/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace KaloGame {

// The hole's mouth: what reaches it goes onto the falling layer, which passes through the floor, and
// back onto the resting layer if it leaves without falling. Objects held still are let go here.
class ObjectsCtrl final : public engine::Component {
public:
    int LayerOnEnter = StageLayout::kFallingLayer;
    int LayerOnExit = StageLayout::kRestingLayer;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Makes the object's registered body dynamic; an object the magnet did not register is a content
    // fault, reported by name.
    static void Release(const engine::SceneObject& object);
};

}  // namespace KaloGame
