#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/RecentRecords.h"

namespace services {

// One request to the vibrator: alternating pause and vibration lengths in milliseconds, starting with
// a pause, and the index to repeat from (-1 for no repetition). `owner` is the scene object the bridge
// was looked up for, empty for the platform's own single vibration.
struct Vibration {
    std::string owner;
    std::vector<int64_t> pattern;
    int repeat;

    bool operator==(const Vibration&) const = default;
};

// Stand-in for the app's own native vibration bridge and the phone's vibrator behind it. It is reached
// the way the device's is: GetInstance with the name of the scene object that drives it, then
// SetVibrator on what that returns. Each call is recorded; a played vibration shakes the main camera
// (when it carries a CameraShake) for as long as the pattern lasts, so that it can be felt on the
// desktop. Refuses, as the device does, a negative length or a repeat index outside the pattern.
class VibratorBridge {
public:
    // The platform's single vibration, as long as a phone's default buzz.
    static constexpr int64_t kStandardVibrationMs = 400;
    // Shorter buzzes still show as a wobble of a few frames.
    static constexpr float kMinShakeSeconds = 0.08f;

    // The process's bridge, remembering who asked for it.
    static VibratorBridge& GetInstance(std::string_view ownerName);
    // Starts the vibration at once and returns without waiting for it; a refused one is logged as an error.
    void SetVibrator(std::span<const int64_t> pattern, int repeat);
    // The platform's standard single vibration.
    void Vibrate();

    // The names GetInstance was called with, and the vibrations played.
    const RecentRecords<std::string>& Lookups() const { return m_lookups; }
    const RecentRecords<Vibration>& Calls() const { return m_calls; }
    void Clear();

private:
    void Play(std::span<const int64_t> pattern, int repeat);

    std::string m_owner;
    RecentRecords<std::string> m_lookups;
    RecentRecords<Vibration> m_calls;
};

}  // namespace services
