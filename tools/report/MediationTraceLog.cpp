/*
 * Finds the mediation trace that lies with each given log and reads it line by line into the
 * sessions of an EventLog. TraceFilesOf yields the paths that ReadTraces takes; there each line is
 * parsed as JSON into a fresh TraceRecord, then appended to the session with its id, which is
 * created if missing. Records keep their reading order and are not sorted by time. A line that
 * cannot be used is noted in the log's skipped list and reading goes on, while a file that cannot
 * be opened ends the whole run.
 */
#include "tools/report/MediationTraceLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/engine/JsonValues.h"
#include "platform/services/MediationTraceVocabulary.h"
#include "platform/services/QuotedText.h"
#include "tools/report/EventLog.h"

namespace report {

namespace {

namespace field = services::mediation_trace::field;

// A missing key and a value that is not a string both give an empty string; the type check comes
// first because get would throw on another type.
std::string Text(const nlohmann::json& line, std::string_view key) {
    const auto found = line.find(key);
    return found != line.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Reads one line into `out`; what is wrong with it otherwise.
std::optional<std::string> ReadRecord(std::string_view text, std::string& session, TraceRecord& out) {
    nlohmann::json line;
    if (std::optional<std::string> error = engine::ParseJson(text, line)) {
        return error;
    }
    if (!line.is_object()) {
        return "not a JSON object";
    }
    const std::optional<int64_t> timeMs = ParseUtcMilliseconds(Text(line, field::kTime));
    const auto walk = line.find(field::kWalk);
    out.record = Text(line, field::kRecord);
    if (!timeMs || walk == line.end() || !walk->is_number_integer() || out.record.empty() ||
        !line.contains(field::kSession)) {
        return "not a mediation trace record: it needs " + services::QuotedText(field::kTime) + ", " +
               services::QuotedText(field::kSession) + ", " + services::QuotedText(field::kWalk) + " and " +
               services::QuotedText(field::kRecord);
    }
    session = Text(line, field::kSession);
    out.timeMs = *timeMs;
    out.walk = walk->get<int>();
    out.adType = Text(line, field::kAdType);
    out.country = Text(line, field::kCountry);
    out.network = Text(line, field::kNetwork);
    out.unit = Text(line, field::kUnit);
    out.outcome = Text(line, field::kOutcome);
    out.message = Text(line, field::kMessage);
    // Optional fields of a missing or different type leave the default in `out`. A position
    // written as 2.0 is accepted and becomes 2.
    if (const auto position = line.find(field::kPosition); position != line.end() && position->is_number()) {
        out.position = position->get<int>();
    }
    if (const auto latency = line.find(field::kLatencyMs); latency != line.end() && latency->is_number()) {
        out.latencyMs = latency->get<double>();
    }
    if (const auto served = line.find(field::kServed); served != line.end() && served->is_boolean()) {
        out.served = served->get<bool>();
    }
    return std::nullopt;
}

// Needs the sessions sorted by id, as the binary search relies on it, and keeps them so: with "a"
// and "c" present, "b" goes in before "c". `timeMs` only sets the times of a new session. Use the
// reference before the next call, since an insertion may move the sessions.
SessionLog& SessionOf(EventLog& log, const std::string& id, int64_t timeMs) {
    const auto found =
        std::lower_bound(log.sessions.begin(), log.sessions.end(), id,
                         [](const SessionLog& s, const std::string& key) { return s.id < key; });
    if (found != log.sessions.end() && found->id == id) {
        return *found;
    }
    SessionLog added;
    added.id = added.player = id;
    added.firstMs = added.lastMs = timeMs;
    return *log.sessions.insert(found, std::move(added));
}

}  // namespace

std::vector<std::filesystem::path> TraceFilesOf(const std::vector<std::filesystem::path>& logs) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& log : logs) {
        std::error_code error;
        // A bare file name has an empty parent path, so its trace is looked for in the working
        // directory.
        const std::filesystem::path folder =
            std::filesystem::is_directory(log, error) ? log : log.parent_path();
        const std::filesystem::path trace = folder / services::mediation_trace::kFileName;
        // Compares the files themselves, so two spellings of one folder give one trace.
        const bool known = std::any_of(files.begin(), files.end(), [&](const std::filesystem::path& file) {
            return std::filesystem::equivalent(file, trace, error);
        });
        if (!known && std::filesystem::is_regular_file(trace, error)) {
            files.push_back(trace);
        }
    }
    return files;
}

bool ReadTraces(const std::vector<std::filesystem::path>& files, EventLog& log, std::string& error) {
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot read the mediation trace " + file.string();
            return false;
        }
        std::string line;
        std::string session;
        // Counting in the loop header keeps line numbers right across blank and skipped lines.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) {
                continue;
            }
            TraceRecord record;
            if (std::optional<std::string> fault = ReadRecord(line, session, record)) {
                log.skipped.push_back({file, number, std::move(*fault)});
                continue;
            }
            SessionLog& owner = SessionOf(log, session, record.timeMs);
            owner.trace.push_back(std::move(record));
        }
        // Reached only once the file is read; when a later file fails to open, what earlier ones
        // added stays in `log`.
        log.traceFiles.push_back(file);
    }
    return true;
}

}  // namespace report
