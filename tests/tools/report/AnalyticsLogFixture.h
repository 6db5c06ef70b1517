#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Lines of a play-test event log, as the analytics wrapper writes them, and a log made of them.
namespace reporttest {

inline constexpr std::string_view kHostilePlacement = R"(<script>alert("x")</script>)";
// The line of FixtureLog() that is cut short.
inline constexpr int kMalformedLine = 7;

inline std::string Line(nlohmann::json event) {
    event["time"] = "2026-12-22T10:00:00.000Z";
    event["session"] = "s1";
    return event.dump() + "\n";
}

inline std::string Progression(std::string_view status, std::string_view level) {
    return Line({{"kind", "progression"}, {"status", status}, {"parts", {"game", "level", level}}});
}

inline std::string Ad(std::string_view action, std::string_view network, std::string_view placement) {
    return Line({{"kind", "ad"},
                 {"action", action},
                 {"adType", "interstitial"},
                 {"network", network},
                 {"placement", placement}});
}

// Levels out of order (10 before 2, which a text sort would keep), a level failed but never started,
// events that are not level play, one malformed line and one unknown kind.
inline std::string FixtureLog() {
    return Progression("Start", "10") + Progression("Start", "10") + Progression("Complete", "10") +
           Progression("Fail", "10") + Progression("Start", "2") + Progression("Start", "2") +
           "{\"kind\":\"progression\",\"status\":\n" +  // line 7: cut short
           Progression("Complete", "2") + Progression("Start", "2") + Progression("Fail", "2") +
           Progression("Complete", "2") + Progression("Fail", "3") + Progression("Start", "1") +
           Progression("Complete", "1") +
           R"({"kind":"progression","status":"Complete","parts":["resultPage","next level","2"]})"
           "\n"
           R"({"kind":"design","id":"main_page_click"})"
           "\n"
           R"({"kind":"telemetry","whatever":[1,2,3]})"
           "\n" +
           Ad("show", "a", "banner_bottom") + Ad("show", "a", kHostilePlacement) +
           Ad("click", "f", "level_end") + Ad("failed_show", "a", "level_end") + "\n";
}

}  // namespace reporttest
