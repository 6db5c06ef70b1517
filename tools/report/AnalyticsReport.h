#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace report {

// Plays of one level, from its progression events.
struct LevelPlays {
    int level = 0;
    int started = 0;
    int completed = 0;
    int failed = 0;

    // completed / started; absent when the level was never started.
    std::optional<double> CompletionRate() const;
};

// Ad events of one action on one network, and the placements they came from.
struct AdActionCount {
    std::string network;
    std::string action;
    int count = 0;
    std::vector<std::string> placements;  // sorted, each once
};

// A line of the log that could not be read; it is skipped and the rest still counts.
struct SkippedLine {
    int line = 0;  // 1-based
    std::string message;
};

struct AnalyticsReport {
    std::filesystem::path log;
    std::vector<LevelPlays> levels;  // by level number
    std::vector<AdActionCount> ads;  // by network, then action
    std::vector<SkippedLine> skipped;
};

struct AnalyticsReportResult {
    std::optional<AnalyticsReport> report;
    std::string error;  // why the log could not be read at all
};

// Counts level plays and ad events in a JSON-lines event log. Kinds other than progression and ad are
// ignored, as are progression events that are not level play.
AnalyticsReportResult ReadAnalyticsReport(const std::filesystem::path& log);

// "66.7%", or "-" for a level never started.
std::string FormatCompletionRate(const LevelPlays& plays);

// Where the page goes when no path is given: next to the log, "analytics-report.html" for
// "analytics.jsonl".
std::filesystem::path DefaultReportPagePath(const std::filesystem::path& log);

// `kalogame analytics-report`: the tables and the page's path on `out`, skipped lines and errors on
// `errors`. The page goes to `page`, or to DefaultReportPagePath(log) when `page` is empty. Exit 0 once
// the page is written, 1 when the log cannot be read or the page cannot be written.
int RunAnalyticsReport(const std::filesystem::path& log, const std::filesystem::path& page, std::ostream& out,
                       std::ostream& errors);

}  // namespace report
