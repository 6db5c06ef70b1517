#pragma once

#include <filesystem>
#include <fstream>

namespace engine {

// Opens `path` for appending JSON lines, creating its folder. A last line left without its line break
// (a crash while writing) is ended first, so that the next line does not join it.
void OpenJsonLines(std::ofstream& stream, const std::filesystem::path& path);

}  // namespace engine
