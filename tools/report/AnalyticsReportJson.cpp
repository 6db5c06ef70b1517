/*
 * Renders an AnalyticsReport as indented JSON text. AnalyticsReportJson runs FiguresJson once for
 * all sessions and once per A/B group, so both have the same shape, and FiguresJson uses
 * AdRowsJson and SpreadJson for the repeated parts. A missing value becomes null, so its key is
 * still present. Ratios stay unrounded fractions, unlike the percent texts on the HTML page.
 */
#include "tools/report/AnalyticsReportJson.h"

#include <nlohmann/json.hpp>

#include "tools/report/AnalyticsReport.h"

namespace report {

namespace {

// A default-constructed json value is null, which lets a reader tell "no value" from a real 0.
nlohmann::json Optional(const std::optional<double>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json();
}

// The library turns a braced list into an object when every element is a pair that starts with a
// string; the nested lists below rely on the same rule.
nlohmann::json SpreadJson(const Spread& spread) {
    return {{"median", Optional(spread.median)}, {"p90", Optional(spread.p90)}};
}

nlohmann::json AdRowsJson(const std::vector<AdFigures>& rows) {
    // Made an array explicitly, so that no rows come out as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const AdFigures& ad : rows) {
        list.push_back({{"name", ad.name},
                        {"requests", ad.requests},
                        {"fills", ad.fills},
                        {"fillRate", Optional(ad.FillRate())},
                        {"noFills", ad.noFills},
                        {"notReady", ad.notReady},
                        {"failures", ad.failures},
                        {"failuresByMessage", ad.failuresByMessage},
                        {"timeouts", ad.timeouts},
                        {"latencyMs", SpreadJson(ad.latencyMs)},
                        {"impressions", ad.impressions},
                        {"rewards", ad.rewards}});
    }
    return list;
}

// The key names are what readers of the file depend on, so renaming one breaks them even where the
// C++ member keeps its name.
nlohmann::json FiguresJson(const Figures& figures) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelFunnel& level : figures.levels) {
        levels.push_back({{"level", level.level},
                          {"attempts", level.attempts},
                          {"wins", level.wins},
                          {"failures", level.failures},
                          {"timeouts", level.timeouts},
                          {"resets", level.resets},
                          {"quits", level.quits},
                          {"players", level.players},
                          {"reached", level.reached},
                          {"attemptsPerWin", Optional(level.AttemptsPerWin())},
                          {"winSeconds", SpreadJson(level.winSeconds)}});
    }
    const SessionFigures& sessions = figures.sessions;
    const SkinOfferFigures& skin = figures.skinOffer;
    const MediationFigures& ads = figures.mediation;
    // Times stay integer milliseconds; passing them through Optional would turn them into doubles.
    const auto time = [](const std::optional<int64_t>& ms) {
        return ms ? nlohmann::json(*ms) : nlohmann::json();
    };
    return {{"levels", levels},
            {"sessions",
             {{"sessions", sessions.sessions},
              {"players", sessions.players},
              {"firstMs", time(sessions.firstMs)},
              {"lastMs", time(sessions.lastMs)},
              {"lengthSeconds", SpreadJson(sessions.lengthSeconds)},
              {"levelsPerSession", SpreadJson(sessions.levelsPerSession)}}},
            {"skinOffer",
             {{"shown", skin.shown},
              {"accepted", skin.accepted},
              {"videosCompleted", skin.videosCompleted},
              {"granted", skin.granted},
              {"declined", skin.declined}}},
            {"mediation",
             {{"walks", ads.walks},
              {"servedWalks", ads.servedWalks},
              {"networks", AdRowsJson(ads.networks)},
              {"adTypes", AdRowsJson(ads.adTypes)},
              {"units", AdRowsJson(ads.units)},
              {"countries", AdRowsJson(ads.countries)},
              {"positions", AdRowsJson(ads.positions)},
              {"networkTypes", AdRowsJson(ads.networkTypes)},
              {"bannersPerSession", ads.bannersPerSession},
              {"interstitialsPerSession", ads.interstitialsPerSession},
              {"untracedImpressions", ads.untracedImpressions},
              {"discrepancies", ads.discrepancies}}}};
}

}  // namespace

std::string AnalyticsReportJson(const AnalyticsReport& report) {
    // Starts as an object so that a report without groups gives {} instead of null. Groups are
    // keyed by name, so names have to be unique, which the map in ReadAnalyticsReport ensures.
    nlohmann::json groups = nlohmann::json::object();
    for (const GroupFigures& group : report.groups) {
        groups[group.group] = FiguresJson(group.figures);
    }
    // Files, traces and skipped lines appear only as counts, so no path or skipped text from them
    // enters the JSON.
    const nlohmann::json document = {{"files", report.files.size()},
                                     {"traceFiles", report.traceFiles.size()},
                                     {"skippedLines", report.skipped.size()},
                                     {"all", FiguresJson(report.all)},
                                     {"groups", groups}};
    // Indents by 2 spaces. The library's default object type sorts its keys, so they come out
    // alphabetically, not in the order written above.
    return document.dump(2) + "\n";
}

}  // namespace report
