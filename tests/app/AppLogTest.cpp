/*
 * Checks that one log line can reach two places under different filters: the terminal from a
 * chosen level upwards, and the log file from info upwards. The logger's level and outputs are
 * process-wide state which an AppLog changes for as long as it lives. The tests therefore create
 * it in an inner scope and inspect the results after it has been destroyed.
 */
#include "app/AppLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

using engine::LogLevel;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The stream was last written to, so it has to be flushed and repositioned before reading. A line
// longer than the buffer arrives in pieces that are joined again here.
std::string ReadAll(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stream) != nullptr) {
        text += buffer;
    }
    return text;
}

struct TerminalCase {
    LogLevel terminalLevel;
    // Which of the info, warning and error lines the terminal shows.
    std::vector<bool> shown;
};

TEST(AppLogTest, TheTerminalShowsLinesFromItsLevelUpWhileTheFileKeepsEveryLineFromInfo) {
    const std::vector<TerminalCase> cases = {
        {LogLevel::Info, {true, true, true}},
        {LogLevel::Warning, {false, true, true}},
        {LogLevel::Error, {false, false, true}},
    };
    const std::vector<std::string> lines = {"[info] loaded the level", "[warning] no audio device",
                                            "[error] cannot read a file"};
    for (const TerminalCase& entry : cases) {
        SCOPED_TRACE(std::string(engine::LogLevelName(entry.terminalLevel)));
        // A fresh folder for each case keeps lines of an earlier case from satisfying the check on
        // the file.
        const testsupport::TempFolder folder("kalo-applog");
        // The temporary file stands in for the terminal; closing it through the deleter also
        // removes it.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> terminal(std::tmpfile(), &std::fclose);
        ASSERT_NE(terminal, nullptr);
        {
            // Declared in its own block so that the log ends, and the terminal stream is free,
            // before either output is read.
            const app::AppLog log(folder.Path(), entry.terminalLevel, terminal.get());
            engine::Log::Info("loaded the level");
            engine::Log::Warning("no audio device");
            engine::Log::Error("cannot read a file");
        }
        const std::string shown = ReadAll(terminal.get());
        const std::string kept = ReadFile(folder.Path() / app::AppLog::kFileName);
        for (size_t i = 0; i < lines.size(); ++i) {
            // The newline is part of the search, so a line with text added behind the message
            // would not count as shown.
            EXPECT_EQ(shown.find(lines[i] + "\n") != std::string::npos, entry.shown[i]) << lines[i] << "\n"
                                                                                        << shown;
            EXPECT_NE(kept.find(lines[i] + "\n"), std::string::npos) << lines[i] << "\n" << kept;
        }
    }
}

TEST(AppLogTest, TheRunPutsTheLogLevelBackAndStopsWriting) {
    const testsupport::TempFolder folder("kalo-applog");
    // Set to a level that the run does not use, so that putting it back can be told apart from
    // leaving it alone.
    engine::Log::SetMinimumLevel(LogLevel::Error);
    {
        const app::AppLog log(folder.Path(), LogLevel::Warning);
        // The shared level must drop to info although the terminal asked for warnings, because
        // otherwise info lines would not get as far as the file.
        EXPECT_EQ(engine::Log::MinimumLevel(), LogLevel::Info);
    }
    EXPECT_EQ(engine::Log::MinimumLevel(), LogLevel::Error);
    // The level outlives this test, so it must not stay at error for tests that run later in the
    // process.
    engine::Log::SetMinimumLevel(LogLevel::Info);
    engine::Log::Error("written after the run");
    EXPECT_EQ(ReadFile(folder.Path() / app::AppLog::kFileName).find("written after the run"),
              std::string::npos);
}

}  // namespace
