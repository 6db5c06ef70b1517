/*
 * Renders an AnalyticsReport as one HTML page held in a string. AnalyticsReportPage writes the
 * head and then calls one Write function per section, each appending to the same stream and
 * closing its own section, also when it returns early for lack of data. Tables go through Row and
 * charts through WriteBarChart, which escape the text they are given; text written straight to the
 * stream has to pass through HtmlEscape at that spot. Missing values travel as empty optionals and
 * are shown as "-". Nothing here changes the report.
 */
#include "tools/report/AnalyticsReportHtml.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <iomanip>
#include <sstream>
#include <vector>

#include "tools/report/AnalyticsReport.h"

namespace report {

namespace {

// Chart geometry, in SVG user units; the chart is scaled to the page's width.
constexpr int kChartWidth = 960;
// The baseline lies at 10 + 180 = 190 units, and the label strip of 30 below it makes the view box
// 960 by 220.
constexpr int kPlotHeight = 180;
// Strip on the left for the tick texts; the bars share the remaining 960 - 56 = 904 units.
constexpr int kAxisWidth = 56;
constexpr int kTopMargin = 10;
constexpr int kLabelHeight = 30;
// Number of intervals, not of lines: 4 gives five lines, at 0, 25, 50, 75 and 100% of the top
// value.
constexpr int kTicks = 4;
// Level labels on the x axis are thinned out so that they never overlap.
constexpr int kMostXLabels = 25;
// Limit for the list on the page, separate from the shorter one for the terminal.
constexpr size_t kNamedSkips = 20;

// Placed inside the page's style element, since the page's content policy allows inline styles and
// no style sheet from elsewhere. The class names must match those that Row and WriteBarChart
// write.
constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; margin: 1.5em auto; max-width: 1200px; padding: 0 1em; color: #222; }
section { margin-bottom: 2em; }
table { border-collapse: collapse; margin-bottom: 1em; max-width: 100%; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; }
td { overflow-wrap: anywhere; }
th { word-break: keep-all; hyphens: none; overflow-wrap: normal; }
p.fault { color: #a0302b; }
td.number { text-align: right; white-space: nowrap; }
svg.chart { width: 100%; height: auto; display: block; margin-bottom: 1em; }
svg text { font-size: 12px; fill: #444; }
.axis { stroke: #888; }
.grid { stroke: #ddd; }
.bar { fill: #4a7fc1; }
.bar2 { fill: #e39c3b; }
)";

// Fixed notation matters for the SVG coordinates as well as for the tables: the decimals stay
// constant and no exponent appears.
std::string Number(double value, int decimals = 1) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string Optional(const std::optional<double>& value, int decimals = 1) {
    return value ? Number(*value, decimals) : "-";
}

// Takes milliseconds since the Unix epoch and drops everything below the minute: 90000 ms is 90 s
// and gives "1970-01-01 00:01 UTC". That text has 20 characters, so the buffer has room to spare.
std::string UtcDate(int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

// One bar per level (a second, thinner series optional), y axis with ticks from 0 to `top`.
struct BarChart {
    // Read out by screen readers as the chart's name; WriteBarChart escapes it.
    std::string label;
    // Level numbers, used for labels and tooltips. A bar's place follows its index, so gaps
    // between level numbers leave no gap in the chart.
    std::vector<int> levels;
    // One per level in the same order, in the unit of `top`; WriteBarChart indexes it by level
    // position without a size check.
    std::vector<double> values;
    std::vector<double> second;  // empty, or one per level
    // Value at the upper edge of the plot; zero or less is replaced by 1 when drawing.
    double top = 1.0;
    // Formats axis values and bar tooltips alike. It must be set, because calling an empty
    // std::function throws.
    std::function<std::string(double)> tick;
};

// SVG's y axis points down, so a bar starts at the baseline minus its height and grows towards the
// baseline.
void WriteBarChart(const BarChart& chart, std::ostream& page) {
    const int baseline = kTopMargin + kPlotHeight;
    const double plotWidth = kChartWidth - kAxisWidth;
    // Each level gets an equal slot: 40 levels give 904 / 40 = 22.6 units each. The minimum of 1
    // avoids dividing by zero for an empty chart.
    const double slot = plotWidth / std::max<size_t>(chart.levels.size(), 1);
    // Guards the divisions by `top` below, for instance when every win took 0 seconds.
    const double top = chart.top > 0.0 ? chart.top : 1.0;
    page << "<svg class=\"chart\" viewBox=\"0 0 " << kChartWidth << " " << baseline + kLabelHeight
         << "\" role=\"img\" aria-label=\"" << HtmlEscape(chart.label) << "\">\n";
    for (int t = 0; t <= kTicks; ++t) {
        const double value = top * t / kTicks;
        // With a top of 1.0, t = 2 stands for 0.5 and lies at 190 - 180 * 2 / 4 = 100; t = 4
        // reaches the top margin at 10.
        const double y = baseline - static_cast<double>(kPlotHeight) * t / kTicks;
        page << "<line class=\"" << (t == 0 ? "axis" : "grid") << "\" x1=\"" << kAxisWidth << "\" y1=\""
             << Number(y) << "\" x2=\"" << kChartWidth << "\" y2=\"" << Number(y) << "\"/>"
             << "<text x=\"" << kAxisWidth - 6 << "\" y=\"" << Number(y + 4) << "\" text-anchor=\"end\">"
             << HtmlEscape(chart.tick(value)) << "</text>\n";
    }
    page << "<line class=\"axis\" x1=\"" << kAxisWidth << "\" y1=\"" << kTopMargin << "\" x2=\"" << kAxisWidth
         << "\" y2=\"" << baseline << "\"/>\n";
    // Rounds up so that at most 25 labels remain: 25 levels give 1, 26 give 2, and 60 give (60 +
    // 24) / 25 = 3, which labels 20 of them.
    const size_t labelEvery = (chart.levels.size() + kMostXLabels - 1) / kMostXLabels;
    for (size_t i = 0; i < chart.levels.size(); ++i) {
        const double left = kAxisWidth + slot * static_cast<double>(i);
        // Clamping keeps a value beyond `top` inside the plot; the tooltip still shows the real
        // value.
        const double height = std::clamp(chart.values[i] / top, 0.0, 1.0) * kPlotHeight;
        page << "<rect class=\"bar\" x=\"" << Number(left + slot * 0.1) << "\" y=\""
             << Number(baseline - height) << "\" width=\"" << Number(slot * 0.8) << "\" height=\""
             << Number(height) << "\"><title>level " << chart.levels[i] << ": "
             << HtmlEscape(chart.tick(chart.values[i])) << "</title></rect>\n";
        // Drawn after the wide bar, because later SVG shapes cover earlier ones. It spans 35 to
        // 65% of the slot, centred within the wide bar's 10 to 90%.
        if (!chart.second.empty()) {
            const double inner = std::clamp(chart.second[i] / top, 0.0, 1.0) * kPlotHeight;
            page << "<rect class=\"bar2\" x=\"" << Number(left + slot * 0.35) << "\" y=\""
                 << Number(baseline - inner) << "\" width=\"" << Number(slot * 0.3) << "\" height=\""
                 << Number(inner) << "\"/>\n";
        }
        // Chosen by index, not by level number: with a step of 3 the first, fourth and seventh
        // bars are labelled, each at the middle of its slot.
        if (i % std::max<size_t>(labelEvery, 1) == 0) {
            page << "<line class=\"axis\" x1=\"" << Number(left + slot / 2) << "\" y1=\"" << baseline
                 << "\" x2=\"" << Number(left + slot / 2) << "\" y2=\"" << baseline + 4 << "\"/><text x=\""
                 << Number(left + slot / 2) << "\" y=\"" << baseline + 18 << "\" text-anchor=\"middle\">"
                 << chart.levels[i] << "</text>\n";
        }
    }
    page << "</svg>\n";
}

// Escapes every cell, so callers pass raw text; escaping it beforehand would show the entities to
// the reader. In a body row the first cell names the row and the others are right-aligned as
// numbers.
void Row(std::ostream& page, const std::vector<std::string>& cells, bool heading = false) {
    page << "<tr>";
    for (size_t i = 0; i < cells.size(); ++i) {
        if (heading) {
            page << "<th>" << HtmlEscape(cells[i]) << "</th>";
        } else {
            page << "<td" << (i == 0 ? "" : " class=\"number\"") << ">" << HtmlEscape(cells[i]) << "</td>";
        }
    }
    page << "</tr>\n";
}

void WriteFunnel(const Figures& figures, std::ostream& page) {
    page << "<section id=\"funnel\">\n<h2>Funnel</h2>\n";
    if (figures.levels.empty()) {
        page << "<p>No level play recorded.</p>\n</section>\n";
        return;
    }
    // `reached` is a fraction, so the fixed top of 1.0 makes full height mean 100%. A level
    // reached by a quarter of the players gets a bar of 45 units, and charts of different reports
    // can be compared by eye.
    BarChart reached{
        "Players who reached each level, of those who started level 1", {}, {}, {}, 1.0, [](double v) {
            return FormatPercent(v);
        }};
    for (const LevelFunnel& level : figures.levels) {
        reached.levels.push_back(level.level);
        reached.values.push_back(level.reached);
    }
    page << "<p>Players who reached each level (started it), of those who started level 1.</p>\n";
    WriteBarChart(reached, page);
    page << "<table>\n";
    Row(page,
        {"Level", "Players", "Reached", "Attempts", "Wins", "Failures", "Time limit", "Resets", "Quits",
         "Attempts per win"},
        true);
    for (const LevelFunnel& level : figures.levels) {
        Row(page, {std::to_string(level.level), std::to_string(level.players), FormatPercent(level.reached),
                   std::to_string(level.attempts), std::to_string(level.wins), std::to_string(level.failures),
                   std::to_string(level.timeouts), std::to_string(level.resets), std::to_string(level.quits),
                   Optional(level.AttemptsPerWin(), 2)});
    }
    page << "</table>\n<p>Resets and quits are abandoned attempts: the level was started again, or the "
            "session "
            "ended, before it was won or lost. Time limit: lost when the time ran out.</p>\n</section>\n";
}

// Charts just the levels that have a win time, while the table below lists all levels played. The
// top starts at 0 and grows to the largest 90th percentile, which is never below its median, so
// neither series is cut off. With percentiles of 12 and 40 seconds the ticks read 0, 10, 20, 30
// and 40.
void WriteTimes(const Figures& figures, std::ostream& page) {
    page << "<section id=\"times\">\n<h2>Time per level</h2>\n";
    BarChart times{"Seconds to win each level: median (wide) and 90th percentile (narrow)",
                   {},
                   {},
                   {},
                   0.0,
                   [](double v) { return Number(v) + " s"; }};
    for (const LevelFunnel& level : figures.levels) {
        // Testing the median alone relies on both values of a spread being set together; reading
        // an empty p90 would be undefined.
        if (level.winSeconds.median) {
            times.levels.push_back(level.level);
            times.values.push_back(*level.winSeconds.median);
            times.second.push_back(*level.winSeconds.p90);
            times.top = std::max(times.top, *level.winSeconds.p90);
        }
    }
    // Tests the chart's levels, not figures.levels, since levels can have been played without any
    // of them being won.
    if (times.levels.empty()) {
        page << "<p>No level won.</p>\n</section>\n";
        return;
    }
    page << "<p>Seconds from start to win: median (wide bars) and 90th percentile (narrow bars).</p>\n";
    WriteBarChart(times, page);
    page << "<table>\n";
    Row(page, {"Level", "Median", "90th percentile"}, true);
    for (const LevelFunnel& level : figures.levels) {
        Row(page, {std::to_string(level.level), Optional(level.winSeconds.median) + " s",
                   Optional(level.winSeconds.p90) + " s"});
    }
    page << "</table>\n</section>\n";
}

void WriteSessions(const Figures& figures, std::ostream& page) {
    const SessionFigures& s = figures.sessions;
    page << "<section id=\"sessions\">\n<h2>Sessions and players</h2>\n<table>\n";
    Row(page, {"Sessions", std::to_string(s.sessions)});
    Row(page, {"Players", std::to_string(s.players)});
    // The time of the first or last event may be absent, and an empty optional must not be read,
    // so a dash stands in for the date.
    Row(page, {"From", s.firstMs ? UtcDate(*s.firstMs) : "-"});
    Row(page, {"To", s.lastMs ? UtcDate(*s.lastMs) : "-"});
    Row(page, {"Session length, median / 90th percentile",
               Optional(s.lengthSeconds.median) + " s / " + Optional(s.lengthSeconds.p90) + " s"});
    Row(page, {"Levels per session, median / 90th percentile",
               Optional(s.levelsPerSession.median) + " / " + Optional(s.levelsPerSession.p90)});
    page << "</table>\n</section>\n";
}

// Has no text for an empty case: without any offer the row simply shows zeros.
void WriteSkinOffer(const Figures& figures, std::ostream& page) {
    const SkinOfferFigures& skin = figures.skinOffer;
    page << "<section id=\"skin-offer\">\n<h2>Skin offer</h2>\n<table>\n";
    Row(page, {"Shown", "Accepted", "Videos completed", "Skins granted", "Declined"}, true);
    Row(page,
        {std::to_string(skin.shown), std::to_string(skin.accepted), std::to_string(skin.videosCompleted),
         std::to_string(skin.granted), std::to_string(skin.declined)});
    page << "</table>\n</section>\n";
}

// Rounds to whole milliseconds, so 349.6 becomes "350 ms". The unit is added only when there is a
// value, leaving a bare "-" otherwise.
std::string Milliseconds(const std::optional<double>& value) {
    return value ? Number(*value, 0) + " ms" : "-";
}

// One layout serves every breakdown; `heading` is both the title and the name of the first column.
// Rows keep the order they come in, and an empty list leaves a table with just its heading row.
void WriteAdTable(const std::string& heading, const std::vector<AdFigures>& rows, std::ostream& page) {
    page << "<h3>" << HtmlEscape(heading) << "</h3>\n<table>\n";
    Row(page,
        {heading, "Requests", "Fills", "Fill rate", "No fill", "Not ready", "Failures", "Timeouts",
         "Latency median", "Latency p90", "Impressions", "Rewards"},
        true);
    for (const AdFigures& ad : rows) {
        Row(page,
            {ad.name, std::to_string(ad.requests), std::to_string(ad.fills), FormatPercent(ad.FillRate()),
             std::to_string(ad.noFills), std::to_string(ad.notReady), std::to_string(ad.failures),
             std::to_string(ad.timeouts), Milliseconds(ad.latencyMs.median), Milliseconds(ad.latencyMs.p90),
             std::to_string(ad.impressions), std::to_string(ad.rewards)});
    }
    page << "</table>\n";
}

// Does no checking itself: an empty `discrepancies` list is taken as the proof. The sentence about
// what adds up describes the checks that fill that list, so it has to be kept in step with them.
void WriteReconciliation(const MediationFigures& ads, std::ostream& page) {
    if (ads.discrepancies.empty()) {
        page << "<p>The figures add up: no row has more fills than requests or more impressions than fills, "
                "and every impression is traced to a fill of its request.</p>\n";
        return;
    }
    page << "<p class=\"fault\">Figures that do not add up:</p>\n<ul>\n";
    for (const std::string& discrepancy : ads.discrepancies) {
        // List items do not go through Row, so the text is escaped here.
        page << "<li>" << HtmlEscape(discrepancy) << "</li>\n";
    }
    page << "</ul>\n";
}

void WriteMediation(const Figures& figures, std::ostream& page) {
    const MediationFigures& ads = figures.mediation;
    page << "<section id=\"mediation\">\n<h2>Mediation</h2>\n";
    // Either kind of data is enough to show the section, so network rows without a traced walk
    // still appear.
    if (ads.walks == 0 && ads.networks.empty()) {
        page << "<p>No waterfall walk traced.</p>\n</section>\n";
        return;
    }
    page << "<p>From the mediation trace: " << ads.walks << " slot requests, " << ads.servedWalks
         << " served. An entry's request is one waterfall entry asked; an impression counts only when the "
            "network's SDK confirmed the ad on screen. Banners shown per session: "
         << Number(ads.bannersPerSession, 2)
         << "; interstitials shown per session: " << Number(ads.interstitialsPerSession, 2) << ".</p>\n";
    WriteReconciliation(ads, page);
    WriteAdTable("Network", ads.networks, page);
    WriteAdTable("Ad type", ads.adTypes, page);
    WriteAdTable("Network and ad type", ads.networkTypes, page);
    WriteAdTable("Unit", ads.units, page);
    WriteAdTable("Country", ads.countries, page);
    WriteAdTable("Waterfall position", ads.positions, page);
    page << "<h3>Failures by message</h3>\n<table>\n";
    Row(page, {"Unit", "Message", "Failures"}, true);
    // One row per unit and message; a unit without failures adds no row. The message is used as a
    // cell as it stands, except that an empty one gets a placeholder so that the cell is not
    // blank.
    for (const AdFigures& unit : ads.units) {
        for (const auto& [message, count] : unit.failuresByMessage) {
            Row(page, {unit.name, message.empty() ? "(no message)" : message, std::to_string(count)});
        }
    }
    page << "</table>\n</section>\n";
}

// A figure of each group side by side, with each group's difference from the first.
struct GroupFigure {
    std::string name;
    // Computes the figure from one group's data; an empty result shows as "-" and leaves its
    // differences as "-" too.
    std::function<std::optional<double>(const Figures&)> value;
    // Applies to the group's value and to the difference, so both read alike.
    int decimals;
};

// Division that yields no value for a zero divisor, instead of infinity or NaN in the table:
// Ratio(10, 4) is 2.5, Ratio(10, 0) is empty.
std::optional<double> Ratio(double part, double whole) {
    return whole == 0.0 ? std::nullopt : std::optional<double>(part / whole);
}

// The pointer to member picks the counter to add up, so one loop serves attempts, wins, resets,
// quits and timeouts. Summing as double lets Ratio divide without integer truncation.
double SumLevels(const Figures& f, int LevelFunnel::*count) {
    double sum = 0.0;
    for (const LevelFunnel& level : f.levels) {
        sum += level.*count;
    }
    return sum;
}

// Adds up the network rows only; the other ad tables are separate breakdowns and stay out of the
// sum.
double SumAds(const Figures& f, int AdFigures::*count) {
    double sum = 0.0;
    for (const AdFigures& network : f.mediation.networks) {
        sum += network.*count;
    }
    return sum;
}

// Writes two tables. The first has a row per figure, with a column per group and then a column per
// later group for its difference from the first. The second has a row per level, with the reached
// share of each group followed by the attempts per win of each group.
void WriteGroups(const AnalyticsReport& report, std::ostream& page) {
    page << "<section id=\"groups\">\n<h2>A/B groups</h2>\n";
    if (report.groups.empty()) {
        page << "<p>No session recorded.</p>\n</section>\n";
        return;
    }
    // Each entry becomes a full table row, differences included, so a new figure needs nothing
    // beyond a new entry here.
    const std::vector<GroupFigure> rows = {
        {"Sessions", [](const Figures& f) { return double(f.sessions.sessions); }, 0},
        {"Players", [](const Figures& f) { return double(f.sessions.players); }, 0},
        {"Levels played", [](const Figures& f) { return double(f.levels.size()); }, 0},
        {"Attempts", [](const Figures& f) { return SumLevels(f, &LevelFunnel::attempts); }, 0},
        {"Wins", [](const Figures& f) { return SumLevels(f, &LevelFunnel::wins); }, 0},
        {"Attempts per win",
         [](const Figures& f) {
             // Divides the sums instead of averaging the levels' ratios, so busy levels weigh
             // more: 10 attempts for 1 win and 4 for 4 give 14 / 5 = 2.80, not 5.50.
             return Ratio(SumLevels(f, &LevelFunnel::attempts), SumLevels(f, &LevelFunnel::wins));
         },
         2},
        {"Abandoned (resets and quits)",
         [](const Figures& f) {
             return SumLevels(f, &LevelFunnel::resets) + SumLevels(f, &LevelFunnel::quits);
         },
         0},
        {"Lost at the time limit", [](const Figures& f) { return SumLevels(f, &LevelFunnel::timeouts); }, 0},
        {"Median session length (s)", [](const Figures& f) { return f.sessions.lengthSeconds.median; }, 1},
        {"Median levels per session", [](const Figures& f) { return f.sessions.levelsPerSession.median; }, 1},
        {"Skin offers accepted", [](const Figures& f) { return double(f.skinOffer.accepted); }, 0},
        {"Ad requests", [](const Figures& f) { return SumAds(f, &AdFigures::requests); }, 0},
        {"Fill rate (%)",
         [](const Figures& f) {
             const std::optional<double> fill =
                 Ratio(SumAds(f, &AdFigures::fills), SumAds(f, &AdFigures::requests));
             // Scaled to percent here so that the difference comes out in percentage points: 50.0
             // against 62.5 shows 12.5.
             return fill ? std::optional<double>(*fill * 100.0) : std::nullopt;
         },
         1},
        {"Ad impressions", [](const Figures& f) { return SumAds(f, &AdFigures::impressions); }, 0},
        {"Banners per session", [](const Figures& f) { return f.mediation.bannersPerSession; }, 2},
        {"Interstitials per session", [](const Figures& f) { return f.mediation.interstitialsPerSession; },
         2},
    };
    // The baseline is whichever group comes first in the report, which ReadAnalyticsReport orders
    // by name.
    const std::string& first = report.groups.front().group;
    std::vector<std::string> heading = {"Figure"};
    for (const GroupFigures& group : report.groups) {
        heading.push_back(group.group);
    }
    // Starts at 1 because the first group is not compared with itself. Groups A, B and C give the
    // columns A, B, C, B − A and C − A; a single group gives no difference column.
    for (size_t g = 1; g < report.groups.size(); ++g) {
        heading.push_back(report.groups[g].group + " − " + first);
    }
    page << "<table>\n";
    Row(page, heading, true);
    for (const GroupFigure& row : rows) {
        std::vector<std::string> cells = {row.name};
        for (const GroupFigures& group : report.groups) {
            cells.push_back(Optional(row.value(group.figures), row.decimals));
        }
        const std::optional<double> base = row.value(report.groups.front().figures);
        for (size_t g = 1; g < report.groups.size(); ++g) {
            const std::optional<double> other = row.value(report.groups[g].figures);
            // Subtracts the unrounded values, so the result can differ from the cells shown: 1.26
            // and 1.34 both print as 1.3, yet their difference prints as 0.1.
            cells.push_back(base && other ? Optional(*other - *base, row.decimals) : "-");
        }
        Row(page, cells);
    }
    page << "</table>\n";
    // Per level, the share of each group's level-1 players who reached it.
    std::map<int, std::vector<std::string>> reached;
    for (size_t g = 0; g < report.groups.size(); ++g) {
        for (const LevelFunnel& level : report.groups[g].figures.levels) {
            std::vector<std::string>& cells = reached[level.level];
            // Each level holds two blocks of cells: with 2 groups, cells 0 and 1 are the reached
            // shares and cells 2 and 3 the attempts per win. Resizing fills new cells only, so a
            // later group keeps what earlier ones wrote, and a group that never played the level
            // keeps its dashes.
            cells.resize(report.groups.size() * 2, "-");
            cells[g] = FormatPercent(level.reached);
            cells[report.groups.size() + g] = Optional(level.AttemptsPerWin(), 2);
        }
    }
    page << "<h3>Per level</h3>\n<table>\n";
    std::vector<std::string> levelHeading = {"Level"};
    // The order of figures, then groups, must match the cell blocks filled above, or the headings
    // would name the wrong columns.
    for (const char* figure : {"reached", "attempts per win"}) {
        for (const GroupFigures& group : report.groups) {
            levelHeading.push_back(group.group + " " + figure);
        }
    }
    Row(page, levelHeading, true);
    // The map yields levels in ascending order, including those that only some of the groups
    // played.
    for (const auto& [level, cells] : reached) {
        std::vector<std::string> row = {std::to_string(level)};
        row.insert(row.end(), cells.begin(), cells.end());
        Row(page, row);
    }
    page << "</table>\n</section>\n";
}

void WriteSources(const AnalyticsReport& report, std::ostream& page) {
    page << "<section id=\"logs\">\n<h2>Event logs</h2>\n<p>";
    for (size_t i = 0; i < report.files.size(); ++i) {
        page << (i == 0 ? "" : ", ") << "<code>" << HtmlEscape(report.files[i].filename().string())
             << "</code>";
    }
    page << "</p>\n<p>Mediation traces: " << report.traceFiles.size() << " file(s).</p>\n<p>"
         << report.skipped.size()
         << " line(s) skipped (torn, or not analytics events or trace records).</p>\n";
    if (!report.skipped.empty()) {
        page << "<ul>\n";
        // Past the limit the list just ends; the count in the paragraph above covers all skipped
        // lines.
        for (size_t i = 0; i < report.skipped.size() && i < kNamedSkips; ++i) {
            const SkippedLine& skipped = report.skipped[i];
            page << "<li>" << HtmlEscape(skipped.file.filename().string()) << " line " << skipped.line << ": "
                 << HtmlEscape(skipped.message) << "</li>\n";
        }
        page << "</ul>\n";
    }
    page << "</section>\n";
}

}  // namespace

// Works byte by byte and copies bytes outside the five cases unchanged, which keeps multi-byte
// UTF-8 characters whole. It must be applied once per text: a second pass would turn "&lt;" into
// "&amp;lt;".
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
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            // The page must not run or fetch anything, whatever the log holds.
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src 'unsafe-inline'\">\n"
            "<title>KaloGame analytics report</title>\n<style>"
         << kStyle << "</style>\n</head>\n<body>\n<h1>KaloGame analytics report</h1>\n";
    // Most sections take the figures of all sessions together; the groups and the sources need the
    // whole report.
    WriteSessions(report.all, page);
    WriteFunnel(report.all, page);
    WriteTimes(report.all, page);
    WriteGroups(report, page);
    WriteSkinOffer(report.all, page);
    WriteMediation(report.all, page);
    WriteSources(report, page);
    page << "</body>\n</html>\n";
    return page.str();
}

}  // namespace report
