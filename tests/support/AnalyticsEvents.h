#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace testsupport {

// An event as the game chose it: the service's stamps (time, session, dimension, country) left out.
inline nlohmann::json Unstamped(nlohmann::json event) {
    for (const char* stamp : {"time", "session", "dimension", "country"}) {
        event.erase(stamp);
    }
    return event;
}

// The service's events of one kind, unstamped, in the order they were sent.
inline std::vector<nlohmann::json> EventsOfKind(std::string_view kind) {
    std::vector<nlohmann::json> events;
    for (const nlohmann::json& event : services::AnalyticsService::Instance().Events()) {
        if (event.value("kind", "") == kind) {
            events.push_back(Unstamped(event));
        }
    }
    return events;
}

inline nlohmann::json DesignEvent(std::string_view id) {
    return {{"kind", "design"}, {"id", id}};
}

inline nlohmann::json ProgressionEvent(std::string_view status, std::vector<std::string> parts) {
    return {{"kind", "progression"}, {"status", status}, {"parts", parts}};
}

inline nlohmann::json ResourceEvent(std::string_view flow, std::string_view currency, double amount,
                                    std::string_view itemType, std::string_view itemId) {
    return {{"kind", "resource"}, {"flow", flow},         {"currency", currency},
            {"amount", amount},   {"itemType", itemType}, {"itemId", itemId}};
}

}  // namespace testsupport
