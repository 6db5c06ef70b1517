/*
 * Formats a time point in two parts, whole seconds through strftime and then the milliseconds,
 * both taken from one floored value so that they agree.
 */
#include "platform/services/UtcTimestamp.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace services {

std::string UtcTimestamp(std::chrono::system_clock::time_point when) {
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(when);
    // floor rounds towards the past, so the remainder stays within 0 to 999 even before 1970: -1
    // ms gives second -1 and ".999Z".
    const auto seconds = std::chrono::floor<std::chrono::seconds>(millis);
    const std::time_t whole = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
    std::array<char, 8> fraction{};
    std::snprintf(fraction.data(), fraction.size(), ".%03dZ", static_cast<int>((millis - seconds).count()));
    return std::string(text.data(), length) + fraction.data();
}

}  // namespace services
