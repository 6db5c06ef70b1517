/*
 * Destroys the owning object after a delay, on an animation's end or on being disabled, with every
 * path ending in DestroyObject.
 */
#include "core/AutoDesactiveBase.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace KaloGame {

engine::Routine AutoDesactiveBase::DestorySelf() {
    // Both settings are read once, as the wait begins, so later changes do not affect a removal
    // under way.
    if (IgnoreTimeScale) {
        co_await engine::WaitRealSeconds{Delay};
    } else {
        co_await engine::WaitSeconds{Delay};
    }
    DestroyObject(Object());
}

void AutoDesactiveBase::Desactive() {
    Object().SetActive(false);
}

void AutoDesactiveBase::OnAnimationPlayFinished2(std::string_view /*animId*/) {
    if (DismissByAnimEvent) {
        DestroyObject(Object());
    }
}

void AutoDesactiveBase::StartRemoval() {
    StartRoutine(DestorySelf());
}

void AutoDesactiveBase::DestroyObject(engine::SceneObject& object) {
    GetEngine().GetScene().Destroy(object);
}

void AutoDesactiveBase::OnDisable() {
    if (DismissWhenInvisible) {
        DestroyObject(Object());
    }
}

}  // namespace KaloGame
