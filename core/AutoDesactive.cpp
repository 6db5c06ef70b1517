#include "core/AutoDesactive.h"

#include "platform/engine/SceneObject.h"

namespace KaloGame {

void AutoDesactive::Init() {
    if (DismissByDelay) {
        StartRemoval();
    }
}

void AutoDesactive::OnAnimationPlayFinished(int animId) {
    if (!DismissByAnimEvent) {
        return;
    }
    engine::SceneObject* parent = Object().Parent();
    // A root object has no parent to take along; it goes alone.
    DestroyObject(animId == kRemoveParentAnimId && parent != nullptr ? *parent : Object());
}

}  // namespace KaloGame
