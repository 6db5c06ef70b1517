/*
 * Init always starts the removal; an animation end destroys the object only with
 * DismissByAnimEvent set.
 */
#include "core/FrameworkAutoDesactive.h"

namespace KaloGame {

void FrameworkAutoDesactive::Init() {
    StartRemoval();
}

void FrameworkAutoDesactive::OnAnimationPlayFinished(int /*animId*/) {
    if (DismissByAnimEvent) {
        DestroyObject(Object());
    }
}

}  // namespace KaloGame
