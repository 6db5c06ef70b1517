/*
 * Carries log lines from the static Log calls to whatever sinks are registered. One process-wide
 * state holds the minimum level and the sink list; a line must pass that level, then goes to the
 * sinks in the order they were added, and a sink may filter again by its own level. Until a sink
 * is added, lines go nowhere.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <ctime>

namespace engine {

namespace {
struct LogState {
    LogLevel minimum = LogLevel::Info;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

bool ParseLogLevel(std::string_view text, LogLevel& out) {
    // Matching against LogLevelName keeps both directions in step; `out` is untouched when nothing
    // matches.
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (text == LogLevelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // The enumerators rise with severity: with Warning as the minimum, Info (0) is dropped and
    // Warning (1) passes.
    if (level < state.minimum) {
        return;
    }
    // A sink may remove itself while writing; iterate over a copy.
    const auto sinks = state.sinks;
    for (const auto& sink : sinks) {
        sink->Write(level, text);
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
LogLevel Log::MinimumLevel() {
    return State().minimum;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& sinks = State().sinks;
    // Drops every entry equal to the pointer, so a sink added twice goes in one call; an unknown
    // one changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::RemoveAllSinks() {
    State().sinks.clear();
}

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    if (level < m_minimum) {
        return;
    }
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(m_stream, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
}

FileLogSink::FileLogSink(const std::filesystem::path& path) {
    std::error_code ignored;
    // An error here is ignored, since fopen decides: if it fails, m_file stays null and Write does
    // nothing.
    std::filesystem::create_directories(path.parent_path(), ignored);
    m_file = std::fopen(path.c_str(), "a");
}

FileLogSink::~FileLogSink() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    if (m_file == nullptr) {
        return;
    }
    const std::string stamp = Timestamp();
    std::fprintf(m_file, "%s [%.*s] %.*s\n", stamp.c_str(), static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    std::fflush(m_file);
}

void CaptureLogSink::Write(LogLevel level, std::string_view text) {
    m_lines.push_back({level, std::string(text)});
}

std::vector<std::string> CaptureLogSink::TextsAt(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& line : m_lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

bool CaptureLogSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

size_t CaptureLogSink::Count(std::string_view text) const {
    // Counts lines, not occurrences; an empty text is found in every line.
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

ScopedLogCapture::ScopedLogCapture() : m_sink(std::make_shared<CaptureLogSink>()) {
    // Joins the sinks already there rather than replacing them, and the minimum level still
    // applies.
    Log::AddSink(m_sink);
}
ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(m_sink);
}

}  // namespace engine
