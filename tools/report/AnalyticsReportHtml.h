#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace report {

struct AnalyticsReport;

// `text` with & < > " ' replaced by entities, safe inside elements and quoted attributes.
std::string HtmlEscape(std::string_view text);

// A self-contained page: inline style, an inline SVG bar chart of starts, completions and failures per
// level, the level and ad tables and the skipped lines. No scripts, nothing loaded from elsewhere.
std::string AnalyticsReportPage(const AnalyticsReport& report);

// Writes the page to `file`; returns what went wrong, naming the file, if it could not be written.
std::optional<std::string> WriteAnalyticsReportPage(const AnalyticsReport& report,
                                                    const std::filesystem::path& file);

}  // namespace report
