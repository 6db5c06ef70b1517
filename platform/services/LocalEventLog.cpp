#include "platform/services/LocalEventLog.h"

#include <chrono>
#include <string>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/UtcTimestamp.h"

namespace engine {

LocalEventLog::LocalEventLog(const std::filesystem::path& logFile) {
    if (logFile.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(logFile.parent_path(), ignored);
    m_log.open(logFile, std::ios::app | std::ios::binary);
    if (!m_log) {
        Log::Error("event log: cannot open " + logFile.string() + "; events are kept in memory only");
    }
}

void LocalEventLog::LogEvent(std::string_view name, const nlohmann::json& parameters) {
    const auto now =
        Engine::HasCurrent() ? Engine::Current().Time().LocalNow() : std::chrono::system_clock::now();
    nlohmann::json event = {{"time", UtcTimestamp(now)}, {"name", name}, {"parameters", parameters}};
    if (m_log.is_open()) {
        m_log << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    }
    m_events.push_back(std::move(event));
}

}  // namespace engine
