#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class Template;
}  // namespace engine

namespace KaloGame {

// What a swallowed bomb looks, sounds and feels like: a blast over the hole's mouth, a jolt of the main
// camera, the explosion sound and, when the player's switch is on, the device's vibration. The level's
// failure a second later is the flow's business, not this one's.
class BombBlast final : public engine::Component {
public:
    static constexpr const char* kFxPath = "Fx/Explosion";
    static constexpr const char* kClipName = "Explosion";
    static constexpr float kVolume = 1.0f;
    // Long and strong enough to read as a blast, not as a buzz; real time, as every shake.
    static constexpr float kShakeSeconds = 0.45f;
    static constexpr float kShakeAmplitude = 0.3f;
    // Just above the floor, so that the blast shows over the mouth rather than down the shaft.
    static constexpr engine::Vector3 kFxOffset{0.0f, 0.4f, 0.0f};

    // Loaded from kFxPath on waking when the scene gives none.
    std::shared_ptr<const engine::Template> fxTemplate;

    void Explode();

protected:
    void Awake() override;

private:
    void PlayFx();
    static void ShakeMainCamera();
};

}  // namespace KaloGame
