#pragma once

#include <cstdio>
#include <string>

namespace reporttest {

// "2026-12-22T10:00:40.120Z": `seconds` after ten o'clock on the fixtures' day, as the logs write times.
inline std::string FixtureTime(double seconds) {
    char time[32];
    const int whole = static_cast<int>(seconds);
    std::snprintf(time, sizeof time, "2026-12-22T%02d:%02d:%02d.%03dZ", 10 + whole / 3600, whole / 60 % 60,
                  whole % 60, static_cast<int>((seconds - whole) * 1000 + 0.5));
    return time;
}

}  // namespace reporttest
