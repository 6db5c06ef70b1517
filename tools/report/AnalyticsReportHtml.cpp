#include "tools/report/AnalyticsReportHtml.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "tools/report/AnalyticsReport.h"

namespace report {

namespace {

// Chart geometry, in SVG user units (pixels at 100%).
constexpr int kBarWidth = 12;
constexpr int kBarGap = 2;
constexpr int kGroupGap = 14;
constexpr int kPlotHeight = 160;
constexpr int kAxisWidth = 36;
constexpr int kTopMargin = 12;
constexpr int kLabelHeight = 22;
constexpr int kLabelBaseline = 15;  // below the plot
constexpr int kAxisLabelInset = 4;

struct Series {
    const char* name;  // also the CSS class of its bars
    int LevelPlays::*count;
};
constexpr Series kSeries[] = {
    {"started", &LevelPlays::started},
    {"completed", &LevelPlays::completed},
    {"failed", &LevelPlays::failed},
};
constexpr int kSeriesCount = static_cast<int>(std::size(kSeries));
constexpr int kGroupWidth = kSeriesCount * kBarWidth + (kSeriesCount - 1) * kBarGap;

constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; margin: 2em; color: #222; }
table { border-collapse: collapse; margin-bottom: 1.5em; }
th, td { border: 1px solid #ccc; padding: 0.3em 0.8em; }
td.number { text-align: right; }
svg { margin-bottom: 1em; }
svg text { font-size: 11px; fill: #444; }
.axis { stroke: #888; }
.started { fill: #4a7fc1; background: #4a7fc1; }
.completed { fill: #4caf50; background: #4caf50; }
.failed { fill: #d9534f; background: #d9534f; }
.key { display: inline-block; width: 0.9em; height: 0.9em; margin: 0 0.3em 0 1em; }
)";

int LargestCount(const AnalyticsReport& report) {
    int largest = 1;
    for (const LevelPlays& plays : report.levels) {
        for (const Series& series : kSeries) {
            largest = std::max(largest, plays.*series.count);
        }
    }
    return largest;
}

void WriteChart(const AnalyticsReport& report, std::ostream& page) {
    const int stride = kGroupWidth + kGroupGap;
    const int width = kAxisWidth + static_cast<int>(report.levels.size()) * stride;
    const int baseline = kTopMargin + kPlotHeight;
    const int largest = LargestCount(report);

    page << "<p>";
    for (const Series& series : kSeries) {
        page << "<span class=\"key " << series.name << "\"></span>" << series.name;
    }
    page << "</p>\n";
    page << "<svg role=\"img\" width=\"" << width << "\" height=\"" << baseline + kLabelHeight
         << "\" aria-label=\"Starts, completions and failures per level\">\n";
    page << "<line class=\"axis\" x1=\"" << kAxisWidth << "\" y1=\"" << baseline << "\" x2=\"" << width
         << "\" y2=\"" << baseline << "\"/>\n";
    page << "<text x=\"" << kAxisWidth - kAxisLabelInset << "\" y=\"" << kTopMargin + kAxisLabelInset
         << "\" text-anchor=\"end\">" << largest << "</text>\n";
    page << "<text x=\"" << kAxisWidth - kAxisLabelInset << "\" y=\"" << baseline
         << "\" text-anchor=\"end\">0</text>\n";
    page << std::fixed << std::setprecision(1);
    for (size_t i = 0; i < report.levels.size(); ++i) {
        const LevelPlays& plays = report.levels[i];
        const int left = kAxisWidth + static_cast<int>(i) * stride + kGroupGap / 2;
        for (int s = 0; s < kSeriesCount; ++s) {
            const int count = plays.*kSeries[s].count;
            const double height = static_cast<double>(count) * kPlotHeight / largest;
            page << "<rect class=\"" << kSeries[s].name << "\" x=\"" << left + s * (kBarWidth + kBarGap)
                 << "\" y=\"" << baseline - height << "\" width=\"" << kBarWidth << "\" height=\"" << height
                 << "\"><title>level " << plays.level << ": " << count << " " << kSeries[s].name
                 << "</title></rect>\n";
        }
        page << "<text x=\"" << left + kGroupWidth / 2 << "\" y=\"" << baseline + kLabelBaseline
             << "\" text-anchor=\"middle\">" << plays.level << "</text>\n";
    }
    page << "</svg>\n";
}

void WriteLevelTable(const AnalyticsReport& report, std::ostream& page) {
    page << "<table>\n<tr><th>Level</th><th>Started</th><th>Completed</th><th>Failed</th>"
            "<th>Completion</th></tr>\n";
    for (const LevelPlays& plays : report.levels) {
        page << "<tr><td class=\"number\">" << plays.level << "</td><td class=\"number\">" << plays.started
             << "</td><td class=\"number\">" << plays.completed << "</td><td class=\"number\">"
             << plays.failed << "</td><td class=\"number\">" << HtmlEscape(FormatCompletionRate(plays))
             << "</td></tr>\n";
    }
    page << "</table>\n";
}

void WriteAdTable(const AnalyticsReport& report, std::ostream& page) {
    page << "<table>\n<tr><th>Network</th><th>Action</th><th>Count</th><th>Placements</th></tr>\n";
    for (const AdActionCount& ad : report.ads) {
        page << "<tr><td>" << HtmlEscape(ad.network) << "</td><td>" << HtmlEscape(ad.action)
             << "</td><td class=\"number\">" << ad.count << "</td><td>";
        for (size_t i = 0; i < ad.placements.size(); ++i) {
            page << (i == 0 ? "" : ", ") << HtmlEscape(ad.placements[i]);
        }
        page << "</td></tr>\n";
    }
    page << "</table>\n";
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string AnalyticsReportPage(const AnalyticsReport& report) {
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            // The page must not run or fetch anything, whatever the log holds.
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src 'unsafe-inline'\">\n"
            "<title>KaloGame analytics report</title>\n<style>"
         << kStyle << "</style>\n</head>\n<body>\n<h1>KaloGame analytics report</h1>\n"
         << "<p>Event log: <code>" << HtmlEscape(report.log.string()) << "</code></p>\n<h2>Levels</h2>\n";
    if (report.levels.empty()) {
        page << "<p>No level play recorded.</p>\n";
    } else {
        WriteChart(report, page);
        WriteLevelTable(report, page);
    }
    page << "<h2>Ads</h2>\n";
    if (report.ads.empty()) {
        page << "<p>No ad events recorded.</p>\n";
    } else {
        WriteAdTable(report, page);
    }
    if (!report.skipped.empty()) {
        page << "<h2>Skipped lines</h2>\n<ul>\n";
        for (const SkippedLine& skipped : report.skipped) {
            page << "<li>line " << skipped.line << ": " << HtmlEscape(skipped.message) << "</li>\n";
        }
        page << "</ul>\n";
    }
    page << "</body>\n</html>\n";
    return page.str();
}

std::optional<std::string> WriteAnalyticsReportPage(const AnalyticsReport& report,
                                                    const std::filesystem::path& file) {
    const std::string page = AnalyticsReportPage(report);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    out.close();
    if (!out) {
        return "cannot write the page " + file.string();
    }
    return std::nullopt;
}

}  // namespace report
