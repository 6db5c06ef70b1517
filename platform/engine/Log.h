#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);
// Accepts "info", "warning" and "error"; false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The engine log. Text is written byte for byte (UTF-8 and rich-text tags pass through untouched).
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped before they reach any sink.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void RemoveAllSinks();
};

// The terminal: lines from its own level up, on stderr unless another stream is given.
class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(LogLevel minimum = LogLevel::Info, std::FILE* stream = stderr)
        : m_minimum(minimum), m_stream(stream) {}
    void Write(LogLevel level, std::string_view text) override;

private:
    LogLevel m_minimum;
    std::FILE* m_stream;
};

// Appends to a file, flushing every line so a crash loses nothing already logged.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::filesystem::path& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* m_file = nullptr;
};

// Keeps every line in memory; tests read it.
class CaptureLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;
    // The texts of the lines written at exactly `level`, in order.
    std::vector<std::string> TextsAt(LogLevel level) const;
    size_t Count(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<LogLine> m_lines;
};

// Installs a capture sink for its lifetime.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const CaptureLogSink& operator*() const { return *m_sink; }
    const CaptureLogSink* operator->() const { return m_sink.get(); }
    void Clear() { m_sink->Clear(); }

private:
    std::shared_ptr<CaptureLogSink> m_sink;
};

}  // namespace engine
