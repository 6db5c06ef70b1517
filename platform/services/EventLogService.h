#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

namespace services {

// An event-logging service: events by name, with parameters. One per engine: the local stand-in unless
// another one was installed.
class EventLogService {
public:
    static EventLogService& Instance();
    // The scene assembly installs the stand-in with the run's log file; a real SDK binding would go here.
    static void Install(std::unique_ptr<EventLogService> service);

    virtual ~EventLogService() = default;

    // `parameters` is a JSON object of names to values (strings or numbers).
    virtual void LogEvent(std::string_view name,
                          const nlohmann::json& parameters = nlohmann::json::object()) = 0;
};

}  // namespace services
