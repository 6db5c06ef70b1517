/*
 * Appends JSON values to a file, one per line, flushing each. The stream's open state carries the
 * outcome between calls: after a failed open or write it is closed, and later appends do nothing.
 */
#include "platform/services/JsonLinesFile.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/engine/DataWrites.h"
#include "platform/engine/Log.h"

namespace services {

namespace {
bool EndsInsideALine(const std::filesystem::path& path) {
    // Opening at the end makes tellg the file size; a missing or empty file has no torn line.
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
    // A folder that cannot be made shows up as a failed open below.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const bool torn = EndsInsideALine(path);
    stream.open(path, std::ios::app | std::ios::binary);
    if (stream && torn) {
        stream << '\n' << std::flush;
    }
}

void AppendJsonLine(std::ofstream& stream, const nlohmann::json& value, std::string_view owner,
                    const std::filesystem::path& path) {
    if (!stream.is_open()) {
        return;
    }
    // Cleared so that an older error is not reported as the reason for this write.
    errno = 0;
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    stream << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (!stream) {
        const std::string reason = errno != 0 ? std::generic_category().message(errno) : "write failed";
        engine::Log::Error(std::string(owner) + ": cannot write to " + path.string() + " (" + reason +
                           "); later events of this session are not written to it");
        stream.close();
        return;
    }
    engine::ReportDataWritten();
}

}  // namespace services
