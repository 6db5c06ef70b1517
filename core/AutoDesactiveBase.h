#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace KaloGame {

// What both variants of the self-removing effect share: removal after a delay, on an animation's end
// or when switched off. Nothing starts on creation; the effect's creator calls Init().
class AutoDesactiveBase : public engine::Component {
public:
    static constexpr float kDefaultDelay = 1.0f;

    float Delay = kDefaultDelay;
    bool IgnoreTimeScale = false;
    bool DismissByAnimEvent = false;
    bool DismissWhenInvisible = false;

    virtual void Init() = 0;
    // Waits Delay seconds (real time with IgnoreTimeScale, else game time), then destroys the object.
    engine::Routine DestorySelf();
    void Desactive();
    virtual void OnAnimationPlayFinished(int animId) = 0;
    void OnAnimationPlayFinished2(std::string_view animId);

protected:
    void StartRemoval();
    void DestroyObject(engine::SceneObject& object);
    void OnDisable() override;
};

}  // namespace KaloGame
