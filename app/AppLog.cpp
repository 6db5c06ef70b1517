#include "app/AppLog.h"

namespace app {

AppLog::AppLog(const std::filesystem::path& dataDirectory, engine::LogLevel minimumLevel)
    : m_filePath(dataDirectory / kFileName),
      m_previousLevel(engine::Log::MinimumLevel()),
      m_stderr(std::make_shared<engine::StderrLogSink>()),
      m_file(std::make_shared<engine::FileLogSink>(m_filePath)) {
    engine::Log::SetMinimumLevel(minimumLevel);
    engine::Log::AddSink(m_stderr);
    if (m_file->IsOpen()) {
        engine::Log::AddSink(m_file);
    } else {
        engine::Log::Warning("cannot write the log file " + m_filePath.string() + "; logging to stderr only");
    }
}

AppLog::~AppLog() {
    engine::Log::RemoveSink(m_file);
    engine::Log::RemoveSink(m_stderr);
    engine::Log::SetMinimumLevel(m_previousLevel);
}

}  // namespace app
