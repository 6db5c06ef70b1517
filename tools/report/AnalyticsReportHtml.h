#pragma once

#include <string>
#include <string_view>

namespace report {

struct AnalyticsReport;

// `text` with & < > " ' replaced by entities, safe inside elements and quoted attributes.
std::string HtmlEscape(std::string_view text);

// A self-contained page, a section per topic: inline style, inline SVG charts that scale to the page's
// width, the tables, and the skipped lines. No scripts, nothing loaded from elsewhere, and only the logs'
// file names, never their folders.
std::string AnalyticsReportPage(const AnalyticsReport& report);

}  // namespace report
