#pragma once

#include <chrono>
#include <string>

namespace services {

// ISO 8601 in UTC with milliseconds: "2024-05-01T12:34:56.789Z", as the services' logs stamp their lines.
std::string UtcTimestamp(std::chrono::system_clock::time_point when);

}  // namespace services
