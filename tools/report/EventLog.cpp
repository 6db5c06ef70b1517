/*
 * Expands the given paths into a list of files, reads them line by line and gathers the events
 * into one record per session. ReadEventLogs drives the work: ListLogFiles finds the files,
 * ReadLine checks a line and files its event in a map keyed by session id, and a last pass puts
 * each session's events in time order and the sessions in id order. A path or file that cannot be
 * read ends the run with an error, while a faulty line is only noted and passed over. The trace
 * fields of the result stay empty here.
 */
#include "tools/report/EventLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "platform/engine/JsonLines.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/LoggedValue.h"
#include "platform/services/AnalyticsVocabulary.h"
#include "platform/services/LocalEventLog.h"
#include "platform/services/MediationTraceVocabulary.h"
#include "platform/services/QuotedText.h"
#include "tools/report/FlatJsonLine.h"

namespace report {

namespace {

using services::QuotedText;
namespace field = services::analytics::field;
namespace status = services::analytics::status;
namespace part = services::analytics::part;

std::string MissingString(std::string_view key) {
    return QuotedText(key) + " is missing or not a string";
}

// On a fault `out` may be half filled, and ReadLine then drops it. What passes has two or three
// parts; SessionWalk in Figures.cpp relies on this when it indexes the first two without checking
// the size.
std::optional<std::string> ReadProgression(const FlatJsonLine& event, LogEvent& out) {
    const std::string* value = event.String(field::kStatus);
    if (value == nullptr ||
        (*value != status::kStart && *value != status::kComplete && *value != status::kFail)) {
        return QuotedText(field::kStatus) + " is not " + QuotedText(status::kStart) + ", " +
               QuotedText(status::kComplete) + " or " + QuotedText(status::kFail);
    }
    out.status = *value;
    const std::vector<std::string>* parts = event.Strings(field::kParts);
    if (parts == nullptr || parts->size() < 2 || parts->size() > 3) {
        return QuotedText(field::kParts) + " is not an array of 2 or 3 strings";
    }
    out.parts = *parts;
    // Only a level play must carry a number: a third part of "0" or "12a" refuses the whole line,
    // while parts of another shape pass unchecked.
    if (IsLevelPlay(*parts) && !ParseLevelNumber((*parts)[2])) {
        return "level " + QuotedText((*parts)[2]) + " is not a level number";
    }
    return std::nullopt;
}

std::optional<std::string> ReadAd(const FlatJsonLine& event, LogEvent& out) {
    // All four are required, and the first one missing is the fault reported. Message and country,
    // read further down, stay empty when absent.
    for (auto [key, into] :
         {std::pair{field::kAction, &out.action}, std::pair{field::kAdType, &out.adType},
          std::pair{field::kNetwork, &out.network}, std::pair{field::kPlacement, &out.placement}}) {
        const std::string* value = event.String(key);
        if (value == nullptr) {
            return MissingString(key);
        }
        *into = *value;
    }
    if (const std::string* message = event.String(field::kMessage)) {
        out.message = *message;
    }
    if (const std::string* country = event.String(field::kCountry)) {
        out.country = *country;
    }
    return std::nullopt;
}

// Why a line the fast reader refused is no event: the full parser names the fault.
std::string WhyUnreadable(std::string_view line) {
    // Building the full tree is slow, but only refused lines pay for it. If this parser accepts
    // the line, it was valid JSON of another type, such as an array, which leaves the answer at
    // the end.
    nlohmann::json parsed;
    if (std::optional<std::string> error = engine::ParseJson(line, parsed)) {
        return *error;
    }
    return "not a JSON object";
}

// What the events of one session have in common, gathered while the lines are read.
struct OpenSession {
    SessionLog log;
    // Kept apart from log.player so that a player logged as an empty string still counts as named;
    // the session id steps in only while this is false.
    bool playerNamed = false;
};

// Returns what is wrong with the line, or nothing once its event is filed under its session.
std::optional<std::string> ReadLine(std::string_view line, FlatJsonLine& event,
                                    std::unordered_map<std::string, OpenSession>& sessions) {
    if (!event.Read(line)) {
        return WhyUnreadable(line);
    }
    // The pointers got from `event` last only until its next Read, so whatever must outlive this
    // call is copied.
    const std::string* kind = event.String(field::kKind);
    if (kind == nullptr) {
        return MissingString(field::kKind);
    }
    const std::string* session = event.String(field::kSession);
    if (session == nullptr) {
        return MissingString(field::kSession);
    }
    const std::string* time = event.String(field::kTime);
    const std::optional<int64_t> timeMs = time != nullptr ? ParseUtcMilliseconds(*time) : std::nullopt;
    if (!timeMs) {
        return QuotedText(field::kTime) + " is missing or not a UTC time such as 2026-12-22T10:00:00.000Z";
    }
    // Built aside, and the session looked up only after the fault check, so that a refused line
    // neither creates a session nor stretches the time range of one.
    LogEvent read;
    read.timeMs = *timeMs;
    std::optional<std::string> fault;
    if (*kind == services::analytics::kind::kProgression) {
        read.kind = EventKind::Progression;
        fault = ReadProgression(event, read);
    } else if (*kind == services::analytics::kind::kAd) {
        read.kind = EventKind::Ad;
        fault = ReadAd(event, read);
    }
    if (fault) {
        return fault;
    }
    OpenSession& open = sessions[*session];
    // A session just created has both times at 0. Without this seeding from its first event, the
    // minimum below would stay at 0 for any date after 1970.
    if (open.log.id.empty()) {
        open.log.id = *session;
        open.log.firstMs = open.log.lastMs = *timeMs;
    }
    open.log.firstMs = std::min(open.log.firstMs, *timeMs);
    open.log.lastMs = std::max(open.log.lastMs, *timeMs);
    // The first non-empty group stands for the whole session; a different one on a later line is
    // ignored.
    if (const std::string* dimension = event.String(field::kDimension);
        dimension && open.log.dimension.empty()) {
        open.log.dimension = *dimension;
    }
    if (const std::string* player = event.String(field::kPlayer); player && !open.playerNamed) {
        open.log.player = *player;
        open.playerNamed = true;
    }
    // Other kinds are not stored, yet they have already widened the session's times and may have
    // given it its player and group. A session can therefore end up with a length but no events.
    if (read.kind != EventKind::Other) {
        open.log.events.push_back(std::move(read));
    }
    return std::nullopt;
}

// True for an empty line too. The files are opened in binary, so a '\r' from a Windows line end
// can be all that a blank line holds.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The files a path given on the command line stands for, or why it stands for none.
std::optional<std::string> ListLogFiles(const std::filesystem::path& given,
                                        std::vector<std::filesystem::path>& files) {
    std::error_code error;
    if (!std::filesystem::exists(given, error)) {
        return "no event log at " + engine::LoggedPath(given);
    }
    // A file given by its own path is taken whatever its name or extension; the filters below
    // apply to folders only.
    if (!std::filesystem::is_directory(given, error)) {
        files.push_back(given);
        return std::nullopt;
    }
    std::vector<std::filesystem::path> found;
    // A data folder also holds the event-logging service's own log and the mediation trace, which have no
    // analytics events.
    for (const auto& entry : std::filesystem::directory_iterator(given, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".jsonl" &&
            entry.path().filename() != services::LocalEventLog::kFileName &&
            entry.path().filename() != services::mediation_trace::kFileName) {
            found.push_back(entry.path());
        }
    }
    if (found.empty()) {
        return "the folder " + engine::LoggedPath(given) + " holds no .jsonl event log";
    }
    // Directory iteration has no fixed order, and events with equal times keep the order in which
    // they were read, so sorting makes the result repeatable. Only this folder's files are sorted;
    // paths given earlier stay in front.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return std::nullopt;
}

// Howard Hinnant's days-from-civil: days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the very end of a year: 2024-02-29 becomes day 365, counted from 0, of the year starting in
    // March 2023.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down; this
    // keeps yearOfEra within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // For 2026-12-22 the month index is 9, giving (153 * 9 + 2) / 5 = 275 and day 296 of the year.
    // With era 5 and year 26 of it, dayOfEra is 9490 + 6 - 0 + 296 = 9792, and the result is
    // 730485 + 9792 - 719468 = 20809.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The caller must make sure that `count` characters exist from `at` on. Comparing `stop` refuses a
// field that is a number only in part, such as "2x".
std::optional<int64_t> Digits(std::string_view text, size_t at, size_t count) {
    int64_t value = 0;
    const char* begin = text.data() + at;
    const auto [stop, error] = std::from_chars(begin, begin + count, value);
    if (error != std::errc() || stop != begin + count) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool IsLevelPlay(const std::vector<std::string>& parts) {
    return parts.size() == 3 && parts[0] == part::kGame && parts[1] == part::kLevel;
}

// The whole text must be the number: "12" gives 12, while "", "12a", "0" and a value too large for
// int give nothing.
std::optional<int> ParseLevelNumber(std::string_view text) {
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, level);
    if (error != std::errc() || stop != end || level < 1) {
        return std::nullopt;
    }
    return level;
}

std::optional<int64_t> ParseUtcMilliseconds(std::string_view text) {
    // 2026-12-22T10:00:40.120Z
    constexpr size_t kLength = 24;
    // The length is compared first, which keeps every fixed index here and in the Digits calls
    // inside the text.
    if (text.size() != kLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
        return std::nullopt;
    }
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const auto milli = Digits(text, 20, 3);
    // A second of 60, as in a leap second, passes and comes out as the first second of the next
    // minute.
    if (!year || !month || !day || !hour || !minute || !second || !milli || *month < 1 || *month > 12 ||
        *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60) {
        return std::nullopt;
    }
    constexpr int64_t kSecondsPerDay = 86400;
    const int64_t seconds =
        DaysFromCivil(*year, *month, *day) * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second;
    // The sample time above gives 20809 * 86400 + 36000 + 40 = 1797933640 seconds, so
    // 1797933640120 milliseconds.
    return seconds * 1000 + *milli;
}

EventLogResult ReadEventLogs(const std::vector<std::filesystem::path>& logs) {
    EventLog read;
    for (const std::filesystem::path& given : logs) {
        if (std::optional<std::string> error = ListLogFiles(given, read.files)) {
            return {std::nullopt, *error};
        }
    }
    // Shared by all files, so a session spread over several of them becomes one record.
    std::unordered_map<std::string, OpenSession> sessions;
    FlatJsonLine event;
    for (const std::filesystem::path& file : read.files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return {std::nullopt, "cannot read the event log " + engine::LoggedPath(file)};
        }
        std::string line;
        // Blank lines are counted as well, so the number in a skip message matches the line in the
        // file.
        for (int number = 1;; ++number) {
            const engine::JsonLine ended = engine::ReadJsonLine(in, line);
            if (ended == engine::JsonLine::End) {
                break;
            }
            if (ended == engine::JsonLine::TooLong) {
                // No event is that long: this is no event log, and reading on would take all the memory.
                return {std::nullopt, file.string() + " line " + std::to_string(number) + ": the line is " +
                                          engine::TooLongLineText() + ", not an event log"};
            }
            if (IsBlank(line)) {
                continue;
            }
            if (std::optional<std::string> fault = ReadLine(line, event, sessions)) {
                read.skipped.push_back({file, number, std::move(*fault)});
            }
        }
    }
    for (auto& [id, open] : sessions) {
        if (!open.playerNamed) {
            open.log.player = id;
        }
        // Logs of one session read from several files still play out in time order.
        const auto earlier = [](const LogEvent& a, const LogEvent& b) { return a.timeMs < b.timeMs; };
        // The sort must be stable: a win and the next start may share a millisecond, and
        // SessionWalk reads their order as meaning.
        if (!std::is_sorted(open.log.events.begin(), open.log.events.end(), earlier)) {
            std::stable_sort(open.log.events.begin(), open.log.events.end(), earlier);
        }
        read.sessions.push_back(std::move(open.log));
    }
    // The map yields sessions in no fixed order; its keys are unique, so sorting by id settles the
    // order fully.
    std::sort(read.sessions.begin(), read.sessions.end(),
              [](const SessionLog& a, const SessionLog& b) { return a.id < b.id; });
    return {std::move(read), {}};
}

}  // namespace report
