#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/report/EventLog.h"
#include "tools/report/Figures.h"

namespace report {

// The figures of the sessions of one A/B group.
struct GroupFigures {
    std::string group;  // the dimension the events carry; "(none)" for sessions without one
    Figures figures;
};

struct AnalyticsReport {
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> traceFiles;  // the mediation traces beside or in the given logs
    std::vector<SkippedLine> skipped;
    Figures all;
    std::vector<GroupFigures> groups;  // by group name
};

struct AnalyticsReportResult {
    std::optional<AnalyticsReport> report;
    std::string error;  // why a log could not be read at all
};

// The group name of sessions whose events carry no A/B dimension.
inline constexpr std::string_view kNoGroup = "(none)";

// The event logs and the mediation traces that belong to them (TraceFilesOf).
AnalyticsReportResult ReadAnalyticsReport(const std::vector<std::filesystem::path>& logs);

// "66.7%", or "-" when there is nothing to divide by.
std::string FormatPercent(std::optional<double> fraction);

// Where the page goes when no path is given: next to the first log, "analytics-report.html" for
// "analytics.jsonl" (inside a folder that is given).
std::filesystem::path DefaultReportPagePath(const std::filesystem::path& log);

struct ReportOutputs {
    std::filesystem::path page;  // empty: DefaultReportPagePath of the first log
    std::filesystem::path json;  // empty: none
};

// `kalogame analytics-report`: a short summary and the written files on `out`, skipped lines and errors
// on `errors`. Exit 0 once the page (and the JSON file) are written, 1 when a log cannot be read or a file
// cannot be written.
int RunAnalyticsReport(const std::vector<std::filesystem::path>& logs, const ReportOutputs& outputs,
                       std::ostream& out, std::ostream& errors);

}  // namespace report
