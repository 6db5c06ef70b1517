/*
 * Checks that events are appended to a file as one JSON object per line and are also kept in a
 * bounded list in memory. The tests write through LogEvent, then compare the file's lines with
 * Events. They also cover a file left by an earlier run, a torn last line, a path that can't be
 * opened and a full disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/LocalEventLog.h"
#include "support/EngineFixture.h"

namespace {

using services::LocalEventLog;

// The parser throws on an invalid line, so a torn or empty line fails the calling test instead of
// being skipped.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class LocalEventLogTest : public testsupport::EngineTest {};

TEST_F(LocalEventLogTest, EventsAreAppendedAsJsonLinesWithNameParametersAndTime) {
    const std::filesystem::path file = dataFolder.Path() / LocalEventLog::kFileName;
    {
        // The first log is destroyed at the end of this scope, so the second opens the file as a
        // later run would.
        LocalEventLog first(file);
        EXPECT_FALSE(std::filesystem::exists(file)) << "no file before the first event";
        first.LogEvent("[kalo]init ads");
        ASSERT_EQ(first.Events().size(), 1u);
    }
    LocalEventLog second(file);
    second.LogEvent("level end", {{"level", 4}, {"result", "won"}});

    const std::vector<nlohmann::json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u) << "a second run appends";
    EXPECT_EQ(lines[0]["name"], "[kalo]init ads");
    // An event logged without parameters still carries an empty object, not null or a missing key.
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
    EXPECT_EQ(lines[1]["name"], "level end");
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"level", 4}, {"result", "won"}}));
    EXPECT_EQ(lines[1]["time"].get<std::string>().back(), 'Z');
    EXPECT_EQ(second.Events().back(), lines[1]);
}

TEST_F(LocalEventLogTest, ALongRunKeepsOnlyItsLatestEventsInMemoryAndWritesThemAll) {
    const std::filesystem::path file = dataFolder.Path() / LocalEventLog::kFileName;
    LocalEventLog events(file);
    // Ten more than are kept: events 0 to 9 leave the memory, so the front one has i = 10, while
    // the file holds the full number.
    const size_t sent = LocalEventLog::kKeptEvents + 10;
    for (size_t i = 0; i < sent; ++i) {
        events.LogEvent("event", {{"i", i}});
    }
    ASSERT_EQ(events.Events().size(), LocalEventLog::kKeptEvents);
    EXPECT_EQ(events.Events().front()["parameters"]["i"], 10);
    EXPECT_EQ(ReadLines(file).size(), sent);
}

TEST_F(LocalEventLogTest, AnEventAfterATornLastLineStartsOnALineOfItsOwn) {
    const std::filesystem::path file =
        dataFolder.Write(LocalEventLog::kFileName, R"({"time":"2026-12-22T10:00:00.000Z","na)");
    LocalEventLog events(file);
    events.LogEvent("[kalo]init ads");

    // Read as raw text because ReadLines would throw on the torn first line.
    std::ifstream stream(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"time":"2026-12-22T10:00:00.000Z","na)") << "the torn line is kept as it was";
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "[kalo]init ads");
}

TEST_F(LocalEventLogTest, AnUnwritableLogIsReportedAndEventsStayInMemory) {
    // A regular file stands where the log's folder would have to be, so the log can be neither
    // created nor opened there.
    const std::filesystem::path blocker = dataFolder.Write("blocker", "a file, not a folder");
    LocalEventLog events(blocker / LocalEventLog::kFileName);
    events.LogEvent("remote ad config");
    EXPECT_TRUE(log->Contains("cannot open " + (blocker / LocalEventLog::kFileName).string()));
    ASSERT_EQ(events.Events().size(), 1u);
    EXPECT_EQ(events.Events()[0]["name"], "remote ad config");
}

// The device that answers every write with "no space left", as a full disk does.
const std::filesystem::path kFullDisk = "/dev/full";

TEST_F(LocalEventLogTest, AFullDiskIsReportedOnceWhateverTheNumberOfEvents) {
    LocalEventLog events(kFullDisk);
    for (const char* name : {"[kalo]init ads", "remote ad config", "local ad config"}) {
        events.LogEvent(name);
    }
    EXPECT_EQ(log->Count("event log: cannot write to " + kFullDisk.string()), 1u);
    // The shorter text also matches other messages with this prefix, so one match here means that
    // the three failed writes gave no second, differently worded report.
    EXPECT_EQ(log->Count("event log:"), 1u);
}

}  // namespace
