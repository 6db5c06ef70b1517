/*
 * Stamps each event, appends it to the log file if one is open, and keeps it in memory. The first
 * LogEvent opens the file, so a log without events creates none.
 */
#include "platform/services/LocalEventLog.h"

#include <chrono>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/UtcTimestamp.h"

namespace services {

LocalEventLog::LocalEventLog(std::filesystem::path logFile) : m_logFile(std::move(logFile)) {}

void LocalEventLog::OpenLog() {
    // Set before the attempt, so a failed open is reported once and not retried with every event.
    m_opened = true;
    if (m_logFile.empty()) {
        return;
    }
    OpenJsonLines(m_log, m_logFile);
    if (!m_log) {
        engine::Log::Error("event log: cannot open " + m_logFile.string() +
                           "; events are kept in memory only");
    }
}

void LocalEventLog::LogEvent(std::string_view name, const nlohmann::json& parameters) {
    // Without a current engine the system clock gives the time.
    const auto now = engine::Engine::HasCurrent() ? engine::Engine::Current().Time().LocalNow()
                                                  : std::chrono::system_clock::now();
    nlohmann::json event = {{"time", UtcTimestamp(now)}, {"name", name}, {"parameters", parameters}};
    if (!m_opened) {
        OpenLog();
    }
    AppendJsonLine(m_log, event, "event log", m_logFile);
    // Moved only after the line is written, since the append still reads the event.
    m_events.Add(std::move(event));
}

}  // namespace services
