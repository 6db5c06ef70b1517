#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace KaloGame {

// Drives the device's vibrator through the app's native bridge, and keeps light shakes apart by a
// cool-down.
class VibratorManager final : public engine::Component {
public:
    static constexpr float kDefaultTimeDelay = 0.15f;
    // 15 ms pause, then 30 ms vibration, played once.
    static constexpr std::array<int64_t, 2> kLightShakePattern{15, 30};
    static constexpr int kNoRepeat = -1;

    static engine::Handle<VibratorManager> Instance;

    // Ready for a light shake; false during the cool-down after one.
    bool isVibrator = true;
    float vibratorTimeDelay = kDefaultTimeDelay;
    // Declared patterns; the shakes play their own fixed ones.
    std::vector<int64_t> lightShake{15, 25};
    std::vector<int64_t> normalShake{0, 65};

    void PlayLightShake();
    void ShowLightShake();
    // Kept empty by design: only the light shake is ever played.
    void PlayNormalShake() {}
    // The end of the cool-down.
    void InvokeTime();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace KaloGame
