#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/services/RecentRecords.h"

namespace engine {

// One request to the vibrator: alternating pause and vibration lengths in milliseconds, starting with
// a pause, and the index to repeat from (-1 for no repetition).
struct Vibration {
    std::vector<int64_t> pattern;
    int repeat;

    bool operator==(const Vibration&) const = default;
};

// Stand-in for the phone's vibrator: records what it was asked to play. Refuses, as the device does,
// a negative length or a repeat index outside the pattern.
class VibratorBridge {
public:
    // True when the request was valid and recorded; a refused one is logged as an error.
    bool Vibrate(std::span<const int64_t> pattern, int repeat);
    const RecentRecords<Vibration>& Calls() const { return m_calls; }
    void Clear() { m_calls.Clear(); }

private:
    RecentRecords<Vibration> m_calls;
};

}  // namespace engine
