#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/EventLogService.h"
#include "platform/services/RecentRecords.h"

namespace services {

// Stand-in for the event-logging SDK: every event is a JSON line {"time", "name", "parameters"} appended
// to a log file, and kept in memory.
class LocalEventLog final : public EventLogService {
public:
    // The event log's file name in the data folder.
    static constexpr std::string_view kFileName = "event-log.jsonl";

    // An empty path keeps the events in memory only. The file is opened with the first event.
    explicit LocalEventLog(std::filesystem::path logFile);

    void LogEvent(std::string_view name,
                  const nlohmann::json& parameters = nlohmann::json::object()) override;

    // The latest events (all of them are in the file): a long run keeps no more.
    static constexpr size_t kKeptEvents = 1024;
    const std::deque<nlohmann::json>& Events() const { return m_events.Entries(); }

private:
    void OpenLog();

    std::filesystem::path m_logFile;
    bool m_opened = false;
    std::ofstream m_log;
    RecentRecords<nlohmann::json, kKeptEvents> m_events;
};

}  // namespace services
