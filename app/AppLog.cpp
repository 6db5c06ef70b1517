/*
 * Ties a run's log sinks and minimum level to one object's lifetime.
 */
#include "app/AppLog.h"

#include <algorithm>

#include "platform/engine/LoggedValue.h"

namespace app {

// The previous level is read in the initialiser list, before the body overwrites it, and
// m_filePath is set ahead of m_file, which opens it.
AppLog::AppLog(const std::filesystem::path& dataDirectory, engine::LogLevel terminalLevel,
               std::FILE* terminal)
    : m_filePath(dataDirectory / kFileName),
      m_previousLevel(engine::Log::MinimumLevel()),
      m_terminal(std::make_shared<engine::StderrLogSink>(terminalLevel, terminal)),
      m_file(std::make_shared<engine::FileLogSink>(m_filePath)) {
    // Each sink filters for itself; the log lets through what the keenest of them wants.
    engine::Log::SetMinimumLevel(std::min(terminalLevel, kFileLevel));
    engine::Log::AddSink(m_terminal);
    if (m_file->IsOpen()) {
        engine::Log::AddSink(m_file);
    } else {
        // Comes after the terminal sink was added, so the warning has somewhere to go.
        engine::Log::Warning("cannot write the log file " + engine::LoggedPath(m_filePath) +
                             "; logging to stderr only");
    }
}

AppLog::~AppLog() {
    engine::Log::RemoveSink(m_file);
    engine::Log::RemoveSink(m_terminal);
    engine::Log::SetMinimumLevel(m_previousLevel);
}

}  // namespace app
