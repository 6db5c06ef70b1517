#include "tools/report/AnalyticsReport.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/JsonValues.h"
#include "tools/report/AnalyticsReportHtml.h"

namespace report {

namespace {

constexpr double kPercent = 100.0;
constexpr std::string_view kCommand = "kalogame analytics-report: ";
// Widths of the printed table columns, in characters.
constexpr int kNumberColumn = 11;
constexpr int kNameColumn = 14;

struct AdTally {
    int count = 0;
    std::set<std::string> placements;
};

// What the lines of the log add up to while they are read.
struct Tally {
    std::map<int, LevelPlays> levels;
    std::map<std::pair<std::string, std::string>, AdTally> ads;
};

const std::string* StringField(const nlohmann::json& event, const char* key) {
    const auto found = event.find(key);
    return found != event.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

std::string MissingString(std::string_view key) {
    return "\"" + std::string(key) + "\" is missing or not a string";
}

bool IsPartList(const nlohmann::json& parts) {
    if (!parts.is_array() || parts.size() < 2 || parts.size() > 3) {
        return false;
    }
    for (const nlohmann::json& part : parts) {
        if (!part.is_string()) {
            return false;
        }
    }
    return true;
}

std::optional<int> ParseLevelNumber(const std::string& text) {
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, level);
    if (error != std::errc() || stop != end || level < 1) {
        return std::nullopt;
    }
    return level;
}

// Returns what is wrong with the event, or nothing when it was counted or is of no interest here.
std::optional<std::string> CountProgression(const nlohmann::json& event, Tally& tally) {
    const std::string* status = StringField(event, "status");
    if (status == nullptr || (*status != "Start" && *status != "Complete" && *status != "Fail")) {
        return "\"status\" is not \"Start\", \"Complete\" or \"Fail\"";
    }
    const auto parts = event.find("parts");
    if (parts == event.end() || !IsPartList(*parts)) {
        return "\"parts\" is not an array of 2 or 3 strings";
    }
    // Level play only; other progressions (the result page's "next level", ...) are not counted.
    if (parts->size() != 3 || (*parts)[0] != "game" || (*parts)[1] != "level") {
        return std::nullopt;
    }
    const std::string& number = (*parts)[2].get_ref<const std::string&>();
    const std::optional<int> level = ParseLevelNumber(number);
    if (!level) {
        return "level \"" + number + "\" is not a level number";
    }
    LevelPlays& plays = tally.levels[*level];
    plays.level = *level;
    int& count = *status == "Start" ? plays.started : *status == "Complete" ? plays.completed : plays.failed;
    ++count;
    return std::nullopt;
}

std::optional<std::string> CountAd(const nlohmann::json& event, Tally& tally) {
    for (const char* key : {"network", "action", "placement"}) {
        if (StringField(event, key) == nullptr) {
            return MissingString(key);
        }
    }
    AdTally& ad = tally.ads[{*StringField(event, "network"), *StringField(event, "action")}];
    ++ad.count;
    ad.placements.insert(*StringField(event, "placement"));
    return std::nullopt;
}

std::optional<std::string> CountLine(const std::string& line, Tally& tally) {
    nlohmann::json event;
    if (std::optional<std::string> error = engine::ParseJson(line, event)) {
        return error;
    }
    if (!event.is_object()) {
        return "not a JSON object";
    }
    const std::string* kind = StringField(event, "kind");
    if (kind == nullptr) {
        return MissingString("kind");
    }
    if (*kind == "progression") {
        return CountProgression(event, tally);
    }
    if (*kind == "ad") {
        return CountAd(event, tally);
    }
    return std::nullopt;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Log text goes to a terminal: control bytes (escape sequences) are shown as '?'.
std::string Printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            c = '?';
        }
    }
    return shown;
}

std::string JoinPlacements(const std::vector<std::string>& placements) {
    std::string joined;
    for (const std::string& placement : placements) {
        joined += (joined.empty() ? "" : ", ") + placement;
    }
    return joined;
}

void PrintReport(const AnalyticsReport& report, std::ostream& out) {
    out << "Event log: " << report.log.string() << "\n\n";
    if (report.levels.empty()) {
        out << "No level play recorded.\n";
    } else {
        out << std::right;
        for (const char* heading : {"level", "started", "completed", "failed", "completion"}) {
            out << std::setw(kNumberColumn) << heading;
        }
        out << "\n";
        for (const LevelPlays& plays : report.levels) {
            out << std::setw(kNumberColumn) << plays.level << std::setw(kNumberColumn) << plays.started
                << std::setw(kNumberColumn) << plays.completed << std::setw(kNumberColumn) << plays.failed
                << std::setw(kNumberColumn) << FormatCompletionRate(plays) << "\n";
        }
    }
    out << "\n";
    if (report.ads.empty()) {
        out << "No ad events recorded.\n";
    } else {
        out << std::left << std::setw(kNameColumn) << "network" << std::setw(kNameColumn) << "action"
            << std::right << std::setw(kNumberColumn) << "count"
            << "  placements\n";
        for (const AdActionCount& ad : report.ads) {
            out << std::left << std::setw(kNameColumn) << Printable(ad.network) << std::setw(kNameColumn)
                << Printable(ad.action) << std::right << std::setw(kNumberColumn) << ad.count << "  "
                << Printable(JoinPlacements(ad.placements)) << "\n";
        }
    }
    out << "\n";
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

}  // namespace

std::optional<double> LevelPlays::CompletionRate() const {
    if (started == 0) {
        return std::nullopt;
    }
    return static_cast<double>(completed) / started;
}

std::string FormatCompletionRate(const LevelPlays& plays) {
    const std::optional<double> rate = plays.CompletionRate();
    if (!rate) {
        return "-";
    }
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << *rate * kPercent << "%";
    return text.str();
}

std::filesystem::path DefaultReportPagePath(const std::filesystem::path& log) {
    return log.parent_path() / (log.stem().string() + "-report.html");
}

AnalyticsReportResult ReadAnalyticsReport(const std::filesystem::path& log) {
    std::error_code error;
    if (!std::filesystem::exists(log, error)) {
        return {std::nullopt, "no event log at " + log.string()};
    }
    if (std::filesystem::is_directory(log, error)) {
        return {std::nullopt, "the event log " + log.string() + " is a folder, not a file"};
    }
    std::ifstream in(log, std::ios::binary);
    if (!in) {
        return {std::nullopt, "cannot read the event log " + log.string()};
    }
    AnalyticsReport report;
    report.log = log;
    Tally tally;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (IsBlank(line)) {
            continue;
        }
        if (std::optional<std::string> fault = CountLine(line, tally)) {
            report.skipped.push_back({number, std::move(*fault)});
        }
    }
    for (const auto& [level, plays] : tally.levels) {
        report.levels.push_back(plays);
    }
    for (const auto& [key, ad] : tally.ads) {
        report.ads.push_back({key.first, key.second, ad.count, {ad.placements.begin(), ad.placements.end()}});
    }
    return {std::move(report), {}};
}

int RunAnalyticsReport(const std::filesystem::path& log, const std::filesystem::path& page, std::ostream& out,
                       std::ostream& errors) {
    const AnalyticsReportResult result = ReadAnalyticsReport(log);
    if (!result.report) {
        errors << kCommand << result.error << std::endl;
        return 1;
    }
    const AnalyticsReport& report = *result.report;
    for (const SkippedLine& skipped : report.skipped) {
        errors << kCommand << log.string() << ":" << skipped.line << ": " << Printable(skipped.message)
               << "; line skipped\n";
    }
    errors << std::flush;
    PrintReport(report, out);

    const std::filesystem::path target = page.empty() ? DefaultReportPagePath(log) : page;
    if (SameFile(target, log)) {
        errors << kCommand << "the page " << target.string() << " would overwrite the event log" << std::endl;
        return 1;
    }
    if (const std::optional<std::string> failure = WriteAnalyticsReportPage(report, target)) {
        errors << kCommand << *failure << std::endl;
        return 1;
    }
    out << "HTML report: " << target.string() << std::endl;
    return 0;
}

}  // namespace report
