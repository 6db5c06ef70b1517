#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/engine/Log.h"

namespace app {

// The game's log for one run: kalogame.log in the data folder keeps every line from info up, while the
// terminal shows only lines from the given level up (warnings and errors unless --log-level says
// otherwise). Everything is put back as it was when the run ends.
class AppLog {
public:
    static constexpr const char* kFileName = "kalogame.log";
    static constexpr engine::LogLevel kFileLevel = engine::LogLevel::Info;

    AppLog(const std::filesystem::path& dataDirectory, engine::LogLevel terminalLevel,
           std::FILE* terminal = stderr);
    ~AppLog();
    AppLog(const AppLog&) = delete;
    AppLog& operator=(const AppLog&) = delete;

    const std::filesystem::path& FilePath() const { return m_filePath; }

private:
    std::filesystem::path m_filePath;
    engine::LogLevel m_previousLevel;
    std::shared_ptr<engine::StderrLogSink> m_terminal;
    std::shared_ptr<engine::FileLogSink> m_file;
};

}  // namespace app
