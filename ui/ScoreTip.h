#pragma once

#include "platform/engine/Component.h"

namespace KaloGame {

class AutoDesactive;

// The floating "+10" of a score increase: it rises and fades out over the lifetime of the
// AutoDesactive on its object, which it starts, and is gone when that removes it.
class ScoreTip final : public engine::Component {
public:
    static constexpr float kDefaultRiseSpeed = 160.0f;

    // UI units per second, upwards.
    float RiseSpeed = kDefaultRiseSpeed;

protected:
    void Start() override;
    void Update() override;

private:
    float m_age = 0.0f;
    float m_lifetime = 0.0f;
};

}  // namespace KaloGame
