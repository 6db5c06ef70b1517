#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace report {

struct EventLog;
struct SkippedLine;

// One line of a mediation trace, as far as the report reads it.
struct TraceRecord {
    int64_t timeMs = 0;
    int walk = 0;
    std::string record;  // walk, entry, end, impression, reward
    // Walk.
    std::string adType;
    std::string country;
    // Entry, end, impression, reward.
    int position = 0;  // from 1; 0 when the record names no entry
    std::string network;
    std::string unit;
    // Entry.
    std::string outcome;
    std::string message;
    std::optional<double> latencyMs;
    // End.
    bool served = false;
};

// The mediation trace files that belong to the given logs: the data folder's trace beside each given log
// file, or inside each given folder; those that exist, each once.
std::vector<std::filesystem::path> TraceFilesOf(const std::vector<std::filesystem::path>& logs);

// Reads `files` and files each record under its session in `log` (a session found only in a trace is
// added). Lines that are no trace record are skipped with their reason; false with `error` set when a file
// cannot be read.
bool ReadTraces(const std::vector<std::filesystem::path>& files, EventLog& log, std::string& error);

}  // namespace report
