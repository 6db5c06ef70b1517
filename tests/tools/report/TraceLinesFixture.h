#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "tools/report/FixtureTime.h"

// Lines of a mediation trace as the ad layer writes them, built by hand for the report's tests.
namespace reporttest {

// One session's walks, each record stamped with the session and a time `seconds` after 2026-12-22 10:00 UTC.
class TraceLines {
public:
    explicit TraceLines(std::string session) : m_session(std::move(session)) {}

    TraceLines& At(double seconds) {
        m_seconds = seconds;
        return *this;
    }
    // A new walk of `adType` in `country`; the records after it belong to it.
    TraceLines& Walk(std::string_view adType, std::string_view country = "us") {
        return Line(++m_walk, "walk",
                    {{"adType", adType},
                     {"placement", adType},
                     {"country", country},
                     {"order", "NetworkA_0,NetworkU_0"}});
    }
    // The answer of the walk's entry at `position`.
    TraceLines& Entry(int position, std::string_view network, std::string_view unit, std::string_view outcome,
                      double latencyMs, std::string_view message = "") {
        nlohmann::json fields = {{"position", position},
                                 {"network", network},
                                 {"unit", unit},
                                 {"outcome", outcome},
                                 {"latencyMs", latencyMs}};
        if (!message.empty()) {
            fields["message"] = message;
        }
        return Line(m_walk, "entry", std::move(fields));
    }
    TraceLines& Impression(int position, std::string_view network, std::string_view unit) {
        return Line(m_walk, "impression", {{"position", position}, {"network", network}, {"unit", unit}});
    }
    TraceLines& Reward(int position, std::string_view network, std::string_view unit) {
        return Line(m_walk, "reward", {{"position", position}, {"network", network}, {"unit", unit}});
    }
    TraceLines& Served(int position, std::string_view network) {
        return Line(m_walk, "end", {{"served", true}, {"position", position}, {"network", network}});
    }
    TraceLines& NotServed() { return Line(m_walk, "end", {{"served", false}}); }
    const std::string& Text() const { return m_text; }

private:
    TraceLines& Line(int walk, std::string_view record, nlohmann::json fields) {
        fields["time"] = reporttest::FixtureTime(m_seconds);
        fields["session"] = m_session;
        fields["walk"] = walk;
        fields["record"] = record;
        m_text += fields.dump() + "\n";
        return *this;
    }

    std::string m_session;
    double m_seconds = 0.0;
    int m_walk = 0;
    std::string m_text;
};

}  // namespace reporttest
