#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/report/MediationTraceLog.h"

namespace report {

enum class EventKind { Progression, Ad, Other };

// One line of an event log, kept only as far as the report reads it.
struct LogEvent {
    int64_t timeMs = 0;  // milliseconds since 1970-01-01 UTC
    EventKind kind = EventKind::Other;
    std::string status;              // progression: Start, Complete or Fail
    std::vector<std::string> parts;  // progression: its parts
    std::string action;              // ad: Request, Loaded, Show, FailedShow, Clicked, RewardReceived
    std::string adType;
    std::string network;
    std::string placement;
    std::string message;  // ad: why it failed, when the event says
    std::string country;  // the device's country, when the event carries it
};

// The events of one session, in the order they were written.
struct SessionLog {
    std::string id;
    std::string player;     // the events' "player", or the session id when they carry none
    std::string dimension;  // the A/B group the session's events carry; empty when none
    int64_t firstMs = 0;    // the earliest and latest event of any kind
    int64_t lastMs = 0;
    std::vector<LogEvent> events;
    // The session's mediation trace records, in the order they were written.
    std::vector<TraceRecord> trace;
};

// A line that could not be read; it is skipped and the rest still counts.
struct SkippedLine {
    std::filesystem::path file;
    int line = 0;  // 1-based
    std::string message;
};

struct EventLog {
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> traceFiles;
    std::vector<SessionLog> sessions;  // by session id
    std::vector<SkippedLine> skipped;
};

struct EventLogResult {
    std::optional<EventLog> log;
    std::string error;  // why a log could not be read at all
};

// Reads JSON-lines event logs; a folder stands for every *.jsonl file directly in it, in name order, but
// the mediation trace's (ReadTraces reads that one).
// Torn lines and lines that are not analytics events are skipped with their reason.
EventLogResult ReadEventLogs(const std::vector<std::filesystem::path>& logs);

// Whether a progression's parts tell of a level started, won or lost: "game", "level" and its number.
bool IsLevelPlay(const std::vector<std::string>& parts);

// A level number as the progression events write it ("12"); absent for anything else.
std::optional<int> ParseLevelNumber(std::string_view text);

// "2026-12-22T10:00:40.120Z" as milliseconds since 1970 UTC; absent when it is not such a time.
std::optional<int64_t> ParseUtcMilliseconds(std::string_view text);

}  // namespace report
