#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/EventLogService.h"

namespace engine {

// Stand-in for the event-logging SDK: every event is a JSON line {"time", "name", "parameters"} appended
// to a log file, and kept in memory.
class LocalEventLog final : public EventLogService {
public:
    // The event log's file name in the data folder.
    static constexpr std::string_view kFileName = "event-log.jsonl";

    // An empty path keeps the events in memory only.
    explicit LocalEventLog(const std::filesystem::path& logFile);

    void LogEvent(std::string_view name,
                  const nlohmann::json& parameters = nlohmann::json::object()) override;

    const std::vector<nlohmann::json>& Events() const { return m_events; }

private:
    std::ofstream m_log;
    std::vector<nlohmann::json> m_events;
};

}  // namespace engine
