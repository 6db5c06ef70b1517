#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/Log.h"

namespace app {

// The game's log for one run: lines go to stderr and to kalogame.log in the data folder, from the
// given level up. Everything is put back as it was when the run ends.
class AppLog {
public:
    static constexpr const char* kFileName = "kalogame.log";

    AppLog(const std::filesystem::path& dataDirectory, engine::LogLevel minimumLevel);
    ~AppLog();
    AppLog(const AppLog&) = delete;
    AppLog& operator=(const AppLog&) = delete;

    const std::filesystem::path& FilePath() const { return m_filePath; }

private:
    std::filesystem::path m_filePath;
    engine::LogLevel m_previousLevel;
    std::shared_ptr<engine::StderrLogSink> m_stderr;
    std::shared_ptr<engine::FileLogSink> m_file;
};

}  // namespace app
