#include "platform/services/JsonLinesFile.h"

#include <system_error>

namespace engine {

namespace {
bool EndsInsideALine(const std::filesystem::path& path) {
    std::ifstream existing(path, std::ios::binary | std::ios::ate);
    if (!existing || existing.tellg() <= 0) {
        return false;
    }
    existing.seekg(-1, std::ios::end);
    char last = '\n';
    existing.get(last);
    return last != '\n';
}
}  // namespace

void OpenJsonLines(std::ofstream& stream, const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const bool torn = EndsInsideALine(path);
    stream.open(path, std::ios::app | std::ios::binary);
    if (stream && torn) {
        stream << '\n' << std::flush;
    }
}

}  // namespace engine
