#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace services {

// Opens `path` for appending JSON lines, creating its folder. A last line left without its line break
// (a crash while writing) is ended first, so that the next line does not join it.
void OpenJsonLines(std::ofstream& stream, const std::filesystem::path& path);

// Writes one JSON line to an open stream and flushes it. The first line that fails (a full disk) is
// reported as an error naming `owner` and `path`, and the stream is closed: a full disk would otherwise
// fail, silently, with every later event.
void AppendJsonLine(std::ofstream& stream, const nlohmann::json& value, std::string_view owner,
                    const std::filesystem::path& path);

}  // namespace services
