/*
 * Checks vibration requests, records the accepted ones and shakes the main camera for them.
 * GetInstance stores the owner name that SetVibrator's requests are then recorded under, while
 * Vibrate clears it. Both ways of vibrating end in Play.
 */
#include "platform/services/VibratorBridge.h"

#include <algorithm>
#include <array>

#include "platform/engine/Camera.h"
#include "platform/engine/CameraShake.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceBridge.h"

namespace services {

namespace {

constexpr int kNoRepeat = -1;
constexpr double kMillisecondsPerSecond = 1000.0;

// The shake stands for the pattern's vibrations only; a repeating pattern is shown once.
float VibratingSeconds(std::span<const int64_t> pattern) {
    int64_t total = 0;
    // Odd entries are vibrations, even ones pauses: {0, 100, 50, 200} adds up to 300 ms, which is
    // 0.3 s.
    for (size_t i = 1; i < pattern.size(); i += 2) {
        total += pattern[i];
    }
    return static_cast<float>(static_cast<double>(total) / kMillisecondsPerSecond);
}

void ShakeMainCamera(float seconds) {
    if (engine::Camera* camera = engine::Camera::Main()) {
        if (auto* shake = camera->GetComponent<engine::CameraShake>()) {
            shake->Shake(std::max(seconds, VibratorBridge::kMinShakeSeconds));
        }
    }
}

}  // namespace

VibratorBridge& VibratorBridge::GetInstance(std::string_view ownerName) {
    VibratorBridge& bridge = DeviceBridge::Instance().Vibrator();
    // There is one owner for the whole process, so a new lookup also changes the name used through
    // references already held.
    bridge.m_owner = ownerName;
    bridge.m_lookups.Add(std::string(ownerName));
    return bridge;
}

void VibratorBridge::SetVibrator(std::span<const int64_t> pattern, int repeat) {
    // An empty pattern has no index to repeat from, so only -1 passes with it; a pattern of four
    // entries also takes 0 to 3.
    const bool repeatInside =
        repeat == kNoRepeat || (repeat >= 0 && static_cast<size_t>(repeat) < pattern.size());
    if (!repeatInside) {
        engine::Log::Error("vibration refused: repeat index " + std::to_string(repeat) +
                           " is outside the pattern of " + std::to_string(pattern.size()) + " entries");
        return;
    }
    // Both checks come before Play, so a refused request leaves neither a record nor a shake.
    const auto negative = std::find_if(pattern.begin(), pattern.end(), [](int64_t ms) { return ms < 0; });
    if (negative != pattern.end()) {
        engine::Log::Error("vibration refused: pattern entry " + std::to_string(negative - pattern.begin()) +
                           " is " + std::to_string(*negative) + " ms");
        return;
    }
    Play(pattern, repeat);
}

void VibratorBridge::Vibrate() {
    const std::array<int64_t, 2> single{0, kStandardVibrationMs};
    // The owner stays empty after this until GetInstance is called again.
    m_owner.clear();
    Play(single, kNoRepeat);
}

void VibratorBridge::Play(std::span<const int64_t> pattern, int repeat) {
    // The span only borrows the caller's entries, or Vibrate's local array, so the record takes
    // its own copy.
    m_calls.Add({m_owner, std::vector<int64_t>(pattern.begin(), pattern.end()), repeat});
    ShakeMainCamera(VibratingSeconds(pattern));
}

void VibratorBridge::Clear() {
    m_owner.clear();
    m_lookups.Clear();
    m_calls.Clear();
}

}  // namespace services
