#include "platform/services/VibratorBridge.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

namespace {
constexpr int kNoRepeat = -1;
}

bool VibratorBridge::Vibrate(std::span<const int64_t> pattern, int repeat) {
    const bool repeatInside =
        repeat == kNoRepeat || (repeat >= 0 && static_cast<size_t>(repeat) < pattern.size());
    if (!repeatInside) {
        Log::Error("vibration refused: repeat index " + std::to_string(repeat) +
                   " is outside the pattern of " + std::to_string(pattern.size()) + " entries");
        return false;
    }
    const auto negative = std::find_if(pattern.begin(), pattern.end(), [](int64_t ms) { return ms < 0; });
    if (negative != pattern.end()) {
        Log::Error("vibration refused: pattern entry " + std::to_string(negative - pattern.begin()) + " is " +
                   std::to_string(*negative) + " ms");
        return false;
    }
    m_calls.Add({std::vector<int64_t>(pattern.begin(), pattern.end()), repeat});
    return true;
}

}  // namespace engine
