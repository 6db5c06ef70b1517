#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "tools/report/FixtureTime.h"

// Lines of an event log as the analytics service writes them, built by hand for the report's tests.
namespace reporttest {

inline constexpr std::string_view kHostilePlacement = R"(<script>alert("x")</script>)";

// One session's lines: each event stamped with the session, its A/B group and a time `seconds` after
// 2026-12-22 10:00:00 UTC.
class SessionLines {
public:
    explicit SessionLines(std::string session, std::string dimension = "level-a", std::string player = "")
        : m_session(std::move(session)), m_dimension(std::move(dimension)), m_player(std::move(player)) {}

    SessionLines& At(double seconds) {
        m_seconds = seconds;
        return *this;
    }
    // The device's country the following events carry; none when empty.
    SessionLines& Country(std::string country) {
        m_country = std::move(country);
        return *this;
    }
    SessionLines& Event(nlohmann::json event) {
        event["time"] = reporttest::FixtureTime(m_seconds);
        event["session"] = m_session;
        if (!m_dimension.empty()) {
            event["dimension"] = m_dimension;
        }
        if (!m_player.empty()) {
            event["player"] = m_player;
        }
        if (!m_country.empty()) {
            event["country"] = m_country;
        }
        m_text += event.dump() + "\n";
        return *this;
    }
    SessionLines& Progression(std::string_view status, std::string_view part1, std::string_view part2,
                              std::string_view part3) {
        return Event({{"kind", "progression"}, {"status", status}, {"parts", {part1, part2, part3}}});
    }
    SessionLines& Level(std::string_view status, int level) {
        return Progression(status, "game", "level", std::to_string(level));
    }
    // The autopilot's give-up at the time limit, just before the level fails.
    SessionLines& TimeLimit(int level) {
        return Progression("Fail", "continuePage3", "time", std::to_string(level));
    }
    SessionLines& Ad(std::string_view action, std::string_view type, std::string_view network,
                     std::string_view unit, std::string_view message = "") {
        nlohmann::json event = {
            {"kind", "ad"}, {"action", action}, {"adType", type}, {"network", network}, {"placement", unit}};
        if (!message.empty()) {
            event["message"] = message;
        }
        return Event(std::move(event));
    }
    SessionLines& Design(std::string_view id) { return Event({{"kind", "design"}, {"id", id}}); }
    const std::string& Text() const { return m_text; }

private:
    std::string m_session;
    std::string m_dimension;
    std::string m_player;
    std::string m_country;
    double m_seconds = 0.0;
    std::string m_text;
};

// A small play-test log: two sessions, one per A/B group, level 1 won after a reset, level 2 lost once,
// a bomb and once at the time limit, an unknown kind and an ad event.
inline std::string FixtureLog() {
    SessionLines a("s1", "level-a");
    a.At(0).Design("homePage: enter").Level("Start", 1).At(5).Level("Start", 1).At(25).Level("Complete", 1);
    a.At(26).Level("Start", 2).At(40).Level("Fail", 2).At(41).Level("Start", 2).At(131).TimeLimit(2);
    a.Level("Fail", 2).At(132).Event({{"kind", "telemetry"}, {"whatever", {1, 2, 3}}});
    SessionLines b("s2", "level-b");
    b.At(600).Level("Start", 1).At(630).Level("Complete", 1).Ad("Show", "Banner", "neta", kHostilePlacement);
    return a.Text() + b.Text();
}

}  // namespace reporttest
