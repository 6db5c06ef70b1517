/*
 * Reads event logs and their mediation traces, works out the figures and writes them as an HTML
 * page and, when asked, a JSON file. RunAnalyticsReport drives it: ReadAnalyticsReport builds one
 * AnalyticsReport, from which the skipped lines, the summary and both outputs are made. ReadTraces
 * adds to the log that ReadEventLogs returned, so it runs second. The first failure ends the run
 * with exit code 1 and a reason on `errors`.
 */
#include "tools/report/AnalyticsReport.h"

#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/LoggedValue.h"
#include "tools/report/AnalyticsReportHtml.h"
#include "tools/report/AnalyticsReportJson.h"

namespace report {

namespace {

constexpr double kPercent = 100.0;
constexpr std::string_view kCommand = "kalogame analytics-report: ";
// Skipped lines named one by one on the terminal; the rest are only counted.
constexpr size_t kNamedSkips = 5;

// Ad totals come from the per-network rows alone, the same rows SumAds uses for the page's group
// table. The cast to double keeps 2 fills of 3 requests from dividing to 0; it prints as 66.7%,
// and zero requests print as "-".
void PrintSummary(const AnalyticsReport& report, std::ostream& out) {
    const Figures& all = report.all;
    int attempts = 0, wins = 0;
    for (const LevelFunnel& level : all.levels) {
        attempts += level.attempts;
        wins += level.wins;
    }
    int requests = 0, fills = 0, impressions = 0;
    for (const AdFigures& network : all.mediation.networks) {
        requests += network.requests;
        fills += network.fills;
        impressions += network.impressions;
    }
    out << "Event logs: " << report.files.size() << " file(s), mediation traces: " << report.traceFiles.size()
        << ", " << report.skipped.size() << " line(s) skipped\n"
        << "Sessions: " << all.sessions.sessions << ", players: " << all.sessions.players
        << ", A/B groups: " << report.groups.size() << "\n"
        << "Levels: " << all.levels.size() << " played, " << attempts << " attempts, " << wins << " wins\n"
        << "Ads: " << requests << " requests, " << fills << " filled ("
        << FormatPercent(requests == 0 ? std::nullopt : std::optional<double>(double(fills) / requests))
        << "), " << impressions << " impressions\n";
    if (!all.mediation.discrepancies.empty()) {
        out << "Mediation figures that do not add up: " << all.mediation.discrepancies.size() << "\n";
    }
}

void PrintSkipped(const std::vector<SkippedLine>& skipped, std::ostream& errors) {
    for (size_t i = 0; i < skipped.size() && i < kNamedSkips; ++i) {
        // Log text goes to a terminal.
        errors << kCommand << engine::LoggedPath(skipped[i].file) << ":" << skipped[i].line << ": "
               << engine::EscapedText(skipped[i].message) << "; line skipped\n";
    }
    // With 8 skipped lines, 5 are named and this reports 3 more. The size test also keeps the
    // unsigned subtraction from wrapping.
    if (skipped.size() > kNamedSkips) {
        errors << kCommand << skipped.size() - kNamedSkips << " more line(s) skipped\n";
    }
    errors << std::flush;
}

// Compares the files themselves, so a link or another spelling of the path still matches. An error
// gives false, which covers an output that does not exist yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

std::optional<std::string> WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing first flushes the buffer, so a write that fails only at the end is seen by the test
    // below. A failed open also leaves the stream in a failed state.
    out.close();
    if (!out) {
        return "cannot write " + engine::LoggedPath(file);
    }
    return std::nullopt;
}

// Writes `text` to `file` unless that is one of the logs; false (with the reason on `errors`) otherwise.
bool WriteOutput(const std::filesystem::path& file, const std::string& text, const AnalyticsReport& report,
                 std::ostream& errors) {
    // This must come before WriteFile, whose truncating open would already have emptied the log.
    for (const std::filesystem::path& log : report.files) {
        if (SameFile(file, log)) {
            errors << kCommand << engine::LoggedPath(file) << " would overwrite the event log" << std::endl;
            return false;
        }
    }
    if (const std::optional<std::string> failure = WriteFile(file, text)) {
        errors << kCommand << *failure << std::endl;
        return false;
    }
    return true;
}

}  // namespace

std::string FormatPercent(std::optional<double> fraction) {
    if (!fraction) {
        return "-";
    }
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << *fraction * kPercent << "%";
    return text.str();
}

std::filesystem::path DefaultReportPagePath(const std::filesystem::path& log) {
    std::error_code error;
    // A path that does not exist counts as a file here. Only the last extension is dropped:
    // "logs/day.1.jsonl" gives "logs/day.1-report.html".
    if (std::filesystem::is_directory(log, error)) {
        return log / "analytics-report.html";
    }
    return log.parent_path() / (log.stem().string() + "-report.html");
}

AnalyticsReportResult ReadAnalyticsReport(const std::vector<std::filesystem::path>& logs) {
    EventLogResult read = ReadEventLogs(logs);
    if (!read.log) {
        return {std::nullopt, std::move(read.error)};
    }
    if (std::string error; !ReadTraces(TraceFilesOf(logs), *read.log, error)) {
        return {std::nullopt, std::move(error)};
    }
    // These pointers refer into read.log->sessions, so that vector must stay untouched until the
    // last FigureSessions call; the moves below take other members.
    std::vector<const SessionLog*> all;
    // The map sorts groups by name, and the page measures differences from the first one. "(none)"
    // sorts ahead of names that start with a letter or digit, so ungrouped sessions are then the
    // baseline.
    std::map<std::string, std::vector<const SessionLog*>> groups;
    for (const SessionLog& session : read.log->sessions) {
        all.push_back(&session);
        groups[session.dimension.empty() ? std::string(kNoGroup) : session.dimension].push_back(&session);
    }
    AnalyticsReport report;
    report.files = std::move(read.log->files);
    report.traceFiles = std::move(read.log->traceFiles);
    report.skipped = std::move(read.log->skipped);
    // Worked out from the sessions, not from the groups' figures, because medians and percentiles
    // of groups cannot be added up.
    report.all = FigureSessions(all);
    for (const auto& [group, sessions] : groups) {
        report.groups.push_back({group, FigureSessions(sessions)});
    }
    return {std::move(report), {}};
}

int RunAnalyticsReport(const std::vector<std::filesystem::path>& logs, const ReportOutputs& outputs,
                       std::ostream& out, std::ostream& errors) {
    const AnalyticsReportResult result = ReadAnalyticsReport(logs);
    if (!result.report) {
        errors << kCommand << result.error << std::endl;
        return 1;
    }
    const AnalyticsReport& report = *result.report;
    PrintSkipped(report.skipped, errors);
    PrintSummary(report, out);

    // Without a page path `logs` must not be empty, since front() needs an element.
    const std::filesystem::path page =
        outputs.page.empty() ? DefaultReportPagePath(logs.front()) : outputs.page;
    if (!WriteOutput(page, AnalyticsReportPage(report), report, errors)) {
        return 1;
    }
    out << "HTML report: " << engine::LoggedPath(page) << "\n";
    // The page is already written and announced here, so a JSON failure returns 1 but leaves the
    // page in place.
    if (!outputs.json.empty()) {
        if (!WriteOutput(outputs.json, AnalyticsReportJson(report), report, errors)) {
            return 1;
        }
        out << "JSON figures: " << engine::LoggedPath(outputs.json) << "\n";
    }
    out << std::flush;
    return 0;
}

}  // namespace report
