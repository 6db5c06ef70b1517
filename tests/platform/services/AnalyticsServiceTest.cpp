/*
 * Checks the analytics service from the outside: the events it keeps in memory and writes as JSON
 * lines, its timers, its tuning values and the lines it logs. Most tests build settings, start the
 * service through Started(), send events or run frames, and then compare the service's event list,
 * the log file or the captured log with what they expect. Time comes from the engine, so a test
 * moves it by running frames of 0.02 s. The service is one shared instance, and each call to
 * Initialize begins a new session on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceBridge.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;
using nlohmann::json;
using services::AnalyticsService;
using services::AnalyticsSettings;
using services::ProgressionStatus;
using services::ResourceFlow;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kFramesPerSecond = 50;  // at the fixture's 0.02 s per frame

// Parses each line by itself. A line that is not whole JSON makes parse throw and fails the test,
// while a missing file just gives no events. The tests call this with the service still running,
// so they also rely on each event having reached the file by then.
std::vector<json> ReadEventLog(const std::filesystem::path& file) {
    std::vector<json> events;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        events.push_back(json::parse(line));
    }
    return events;
}

// Gives each test a service that logs into the test's own data folder and reads the tuning file
// from the engine's resource directory.
class AnalyticsServiceTest : public testsupport::EngineTest {
protected:
    AnalyticsSettings ServiceSettings() const {
        AnalyticsSettings settings;
        settings.eventLog = EventLogFile();
        settings.defaultTuning = engine->Settings().resourceDirectory / "config" / "tuning.json";
        // A fixed seed other than zero, so that the session id is the same in each run.
        settings.seed = 1234;
        return settings;
    }
    std::filesystem::path EventLogFile() const { return dataFolder.Path() / "analytics.jsonl"; }
    AnalyticsService& Service() { return AnalyticsService::Instance(); }
    // May be called more than once in a test: each call starts another session with the given
    // settings and returns the same shared service.
    AnalyticsService& Started(const AnalyticsSettings& settings) {
        Service().Initialize(*engine, settings);
        return Service();
    }
    AnalyticsService& Started() { return Started(ServiceSettings()); }

    // Tuning from `defaults`, then from the user's file and the --tuning file where given, all in `folder`.
    static AnalyticsSettings TuningFiles(const testsupport::TempFolder& folder, const char* defaults,
                                         const char* user, const char* commandLine) {
        AnalyticsSettings settings;
        // With no delay the values are ready after a single frame.
        settings.remoteConfigDelaySeconds = 0.0;
        settings.defaultTuning = folder.Write("defaults.json", defaults);
        // Both paths are always listed, whether or not their files get written, so a null argument
        // makes the service meet a missing file. The later entry wins over the earlier one.
        settings.tuningOverrides = {{"user config", folder.Path() / "user.json"},
                                    {"--tuning file", folder.Path() / "cli.json"}};
        if (user != nullptr) {
            folder.Write("user.json", user);
        }
        if (commandLine != nullptr) {
            folder.Write("cli.json", commandLine);
        }
        return settings;
    }
};

// One event to send and the fields particular to its kind. The kind, session, country and time are
// added by the test.
struct EventCase {
    const char* kind;
    std::function<void(AnalyticsService&)> send;
    json fields;
};

TEST_F(AnalyticsServiceTest, EveryEventKindIsWrittenAsOneJsonLineWithTheCommonFields) {
    // The dimension case has to stay last: events sent after it would carry a dimension field that
    // their expected objects lack.
    const std::vector<EventCase> cases = {
        {"design", [](AnalyticsService& s) { s.DesignEvent("homepage:enter"); }, {{"id", "homepage:enter"}}},
        {"progression",
         [](AnalyticsService& s) { s.ProgressionEvent(ProgressionStatus::Start, "game", "level", "7"); },
         {{"status", "Start"}, {"parts", {"game", "level", "7"}}}},
        {"progression",
         [](AnalyticsService& s) { s.ProgressionEvent(ProgressionStatus::Complete, "SkinGet_page", "3"); },
         {{"status", "Complete"}, {"parts", {"SkinGet_page", "3"}}}},
        {"progression",
         [](AnalyticsService& s) {
             s.ProgressionEvent(ProgressionStatus::Fail, "continuePage3", "bomb", "2");
         },
         {{"status", "Fail"}, {"parts", {"continuePage3", "bomb", "2"}}}},
        {"resource",
         [](AnalyticsService& s) { s.ResourceEvent(ResourceFlow::Sink, "gold", 250.0f, "skin", "skin_3"); },
         {{"flow", "Sink"},
          {"currency", "gold"},
          {"amount", 250.0},
          {"itemType", "skin"},
          {"itemId", "skin_3"}}},
        {"resource",
         [](AnalyticsService& s) {
             s.ResourceEvent(ResourceFlow::Source, "time", 5.0f, "continue", "videoAd");
         },
         {{"flow", "Source"},
          {"currency", "time"},
          {"amount", 5.0},
          {"itemType", "continue"},
          {"itemId", "videoAd"}}},
        {"ad",
         [](AnalyticsService& s) { s.AdEvent("failed_show", "rewarded", "u", "rewardedVideo"); },
         {{"action", "failed_show"},
          {"adType", "rewarded"},
          {"network", "u"},
          {"placement", "rewardedVideo"}}},
        {"ad",
         [](AnalyticsService& s) { s.AdEvent("Show", "RewardedVideo", "u", "rewardedVideo", 15000); },
         {{"action", "Show"},
          {"adType", "RewardedVideo"},
          {"network", "u"},
          {"placement", "rewardedVideo"},
          {"duration", 15000}}},
        {"timer",
         [](AnalyticsService& s) {
             // Started and stopped within one frame, so the time is 0. Only the stop writes an
             // event, which keeps it at one event per case.
             s.StartTimer("unit-1");
             s.StopTimer("unit-1");
         },
         {{"name", "unit-1"}, {"milliseconds", 0}}},
        {"dimension", [](AnalyticsService& s) { s.SetCustomDimension01("level-b"); }, {{"value", "level-b"}}},
    };
    // Set before the service starts, so that the country does not depend on the machine running
    // the test.
    services::DeviceBridge::Instance().SetCountryOverride("NZ");
    AnalyticsService& service = Started();
    for (const EventCase& entry : cases) {
        entry.send(service);
    }

    const std::vector<json> written = ReadEventLog(EventLogFile());
    ASSERT_EQ(written.size(), cases.size());
    ASSERT_EQ(service.Events().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(written[i].dump());
        // Whole objects are compared, so a field too many fails just as a missing one does. The
        // time is taken over from the written event, which only proves that it is there; its value
        // has a test of its own.
        json expected = cases[i].fields;
        expected["kind"] = cases[i].kind;
        expected["session"] = service.SessionId();
        expected["country"] = "NZ";
        expected["time"] = written[i].at("time");
        EXPECT_EQ(written[i], expected);
        // The copy in memory must equal the line in the file, event by event and in the same
        // order.
        EXPECT_EQ(service.Events()[i], written[i]);
    }
}

TEST_F(AnalyticsServiceTest, EventTimeIsTheEngineClockInUtcWithMilliseconds) {
    using namespace std::chrono;
    // Half a millisecond past the second keeps the frame sums clear of a millisecond boundary.
    engine->Time().SetStartWallTime(sys_days{year{2024} / 5 / 1} + hours{23} + minutes{59} + seconds{59} +
                                    microseconds{500});
    AnalyticsService& service = Started();
    // The clock reads 23:59:59.0005 here, 23:59:59.1005 after 5 frames and 00:00:00.1005 of the
    // next day after 50 more. The half millisecond is cut off, not rounded up.
    service.DesignEvent("first");
    Frames(5);
    service.DesignEvent("a tenth later");
    Frames(kFramesPerSecond);
    service.DesignEvent("next day");

    std::vector<std::string> times;
    for (const json& event : ReadEventLog(EventLogFile())) {
        times.push_back(event.at("time"));
    }
    EXPECT_THAT(times, ElementsAre("2024-05-01T23:59:59.000Z", "2024-05-01T23:59:59.100Z",
                                   "2024-05-02T00:00:00.100Z"));
}

TEST_F(AnalyticsServiceTest, CustomDimensionIsStampedOnEveryLaterEvent) {
    AnalyticsService& service = Started();
    service.DesignEvent("before");
    service.SetCustomDimension01("level-a");
    service.DesignEvent("during a");
    // Starting a timer writes no event, so these two calls add one entry to the list below.
    service.StartTimer("t");
    service.StopTimer("t");
    service.SetCustomDimension01("level-b");
    service.ProgressionEvent(ProgressionStatus::Start, "game", "level", "1");
    service.SetCustomDimension01("");
    service.DesignEvent("cleared");

    std::vector<std::string> dimensions;
    for (const json& event : ReadEventLog(EventLogFile())) {
        // The default stands for a missing field, so the list shows which events carry no
        // dimension at all.
        dimensions.push_back(event.value("dimension", "(none)"));
    }
    // Each dimension event still carries the dimension it replaces.
    EXPECT_THAT(dimensions, ElementsAre("(none)", "(none)", "level-a", "level-a", "level-a", "level-b",
                                        "level-b", "(none)"));
}

TEST_F(AnalyticsServiceTest, PlayerIsStampedOnEveryLaterEventOfTheSessionOnly) {
    AnalyticsService& service = Started();
    service.DesignEvent("before");
    // Naming the player writes no event itself, unlike setting the dimension, so the log gets four
    // lines in all.
    service.SetPlayer("Guest123");
    service.DesignEvent("named");
    service.AdEvent("Show", "Banner", "neta", "unit");
    // Starting again opens a new session that appends to the same file, and the player's name does
    // not carry over into it.
    Started().DesignEvent("next session");

    std::vector<std::string> players;
    for (const json& event : ReadEventLog(EventLogFile())) {
        players.push_back(event.value("player", "(none)"));
    }
    EXPECT_THAT(players, ElementsAre("(none)", "Guest123", "Guest123", "(none)"));
}

TEST_F(AnalyticsServiceTest, TheFirstEventAfterATornLastLineStartsOnALineOfItsOwn) {
    const std::string torn = R"({"kind":"design","id":"main_page_cl)";
    const std::string whole = R"({"kind":"design","id":"start"})";
    // Written before the service starts, and without a newline at the end, as if an earlier run
    // had stopped in the middle of a line.
    dataFolder.Write(EventLogFile().filename().string(), whole + "\n" + torn);
    Started().DesignEvent("resultPage_next_click");

    // Read as plain text, because ReadEventLog would throw on the torn line.
    std::ifstream stream(EventLogFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    // Three lines mean that the service ended the torn line before its own event; without that
    // newline the event would be glued to it and both would be unreadable.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], torn) << "the torn line is kept as it was";
    EXPECT_EQ(json::parse(lines[2]).at("id"), "resultPage_next_click");
}

TEST_F(AnalyticsServiceTest, AFullDiskIsReportedOnceWhateverTheNumberOfEvents) {
    // The device that answers every write with "no space left", as a full disk does.
    const std::filesystem::path fullDisk = "/dev/full";
    AnalyticsSettings settings = ServiceSettings();
    settings.eventLog = fullDisk;
    AnalyticsService& service = Started(settings);
    for (const char* id : {"start", "main_page_click", "resultPage_next_click"}) {
        service.DesignEvent(id);
    }
    // The first count looks for the message with its path. The second, shorter text would also
    // find other messages of the kind, so both being 1 means that there is a single report for the
    // three events.
    EXPECT_EQ(log->Count("analytics: cannot write to " + fullDisk.string()), 1u);
    EXPECT_EQ(log->Count("analytics: cannot"), 1u);
}

TEST_F(AnalyticsServiceTest, SessionIdFollowsTheSeedAndEachInitializeAppendsToTheSameLog) {
    AnalyticsSettings settings = ServiceSettings();
    std::vector<std::string> ids;
    // Equal seeds give equal ids, as with the two 7s, and 8 gives another. Seed 0 stands for no
    // fixed seed: its two sessions get different ids.
    for (const uint32_t seed : {7u, 7u, 8u, 0u, 0u}) {
        settings.seed = seed;
        Started(settings).DesignEvent("start");
        ids.push_back(Service().SessionId());
    }
    for (const std::string& id : ids) {
        EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{32}"));
    }
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_NE(ids[3], ids[4]);

    const std::vector<json> written = ReadEventLog(EventLogFile());
    // One event was sent in each of the five sessions, so five lines show that starting again adds
    // to the log and does not empty it.
    ASSERT_EQ(written.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(written[i].at("session"), ids[i]);
    }
}

// One step in a timer's life; `frames` is read for Run only.
struct TimerStep {
    enum Action { Run, Pause, Resume, StopTime } action;
    int frames = 0;
};

// The name serves as the timer's name and as the trace of a failure.
struct TimerCase {
    const char* name;
    std::vector<TimerStep> steps;
    int64_t expectedMilliseconds;
};

TEST_F(AnalyticsServiceTest, TimersCountRealTimeWithoutTheirPauses) {
    // A frame is 20 ms. The timer paused in the middle counts 25 + 10 frames, so 700 ms, and
    // leaves out the 100 frames between. The one paused twice counts only its last 5 frames, 100
    // ms, as a repeated pause or resume changes nothing. With game time stopped, 50 frames still
    // count as 1000 ms.
    const std::vector<TimerCase> cases = {
        {"straight run", {{TimerStep::Run, kFramesPerSecond}}, 1000},
        {"paused in the middle",
         {{TimerStep::Run, 25},
          {TimerStep::Pause},
          {TimerStep::Run, 100},
          {TimerStep::Resume},
          {TimerStep::Run, 10}},
         700},
        {"paused twice and resumed twice",
         {{TimerStep::Pause},
          {TimerStep::Pause},
          {TimerStep::Run, 10},
          {TimerStep::Resume},
          {TimerStep::Resume},
          {TimerStep::Run, 5}},
         100},
        {"stopped while paused", {{TimerStep::Run, 5}, {TimerStep::Pause}, {TimerStep::Run, 50}}, 100},
        {"game time stopped", {{TimerStep::StopTime}, {TimerStep::Run, kFramesPerSecond}}, 1000},
    };
    AnalyticsService& service = Started();
    for (const TimerCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Undoes a StopTime step of an earlier case, so that the cases can stand in any order.
        engine->Time().SetTimeScale(1.0f);
        service.StartTimer(entry.name);
        for (const TimerStep& step : entry.steps) {
            switch (step.action) {
                case TimerStep::Run:
                    Frames(step.frames);
                    break;
                case TimerStep::Pause:
                    service.PauseTimer(entry.name);
                    break;
                case TimerStep::Resume:
                    service.ResumeTimer(entry.name);
                    break;
                case TimerStep::StopTime:
                    engine->Time().SetTimeScale(0.0f);
                    break;
            }
        }
        // The stop returns the time and also writes it as an event, and both must agree. A timer
        // that is still paused can be stopped without resuming it first.
        EXPECT_EQ(service.StopTimer(entry.name), entry.expectedMilliseconds);
        EXPECT_EQ(service.Events().back().at("name"), entry.name);
        EXPECT_EQ(service.Events().back().at("milliseconds"), entry.expectedMilliseconds);
    }
}

TEST_F(AnalyticsServiceTest, RestartingATimerStartsFromZeroAndAStoppedTimerIsGone) {
    AnalyticsService& service = Started();
    service.StartTimer("unit");
    Frames(20);
    service.StartTimer("unit");
    Frames(10);
    // The 20 frames before the second start are dropped and only the 10 after it count: 10 x 20 ms
    // = 200 ms.
    EXPECT_EQ(service.StopTimer("unit"), 200);
    const size_t events = service.Events().size();

    // The name just stopped and a name never used must behave alike.
    for (const char* unknown : {"unit", "never started"}) {
        log.Clear();
        service.PauseTimer(unknown);
        service.ResumeTimer(unknown);
        EXPECT_EQ(service.StopTimer(unknown), 0);
        // One warning each for the pause, the resume and the stop.
        EXPECT_EQ(log->TextsAt(LogLevel::Warning).size(), 3u) << unknown;
        // The dumped JSON string is the name in quotes, which is how the warning shows it.
        EXPECT_THAT(log->TextsAt(LogLevel::Warning).back(), HasSubstr(json(unknown).dump()));
    }
    // Stopping an unknown timer returns 0 but writes no event, so the count has not moved.
    EXPECT_EQ(service.Events().size(), events);
}

TEST_F(AnalyticsServiceTest, RemoteConfigBecomesReadyAfterTheDelayOnTheMainThreadAndTellsListeners) {
    AnalyticsSettings settings = ServiceSettings();
    settings.remoteConfigDelaySeconds = 0.5;
    AnalyticsService& service = Started(settings);
    int calls = 0;
    bool readyWhenCalled = false;
    // Records whether the values were already readable during the call, as a listener is likely to
    // read them there.
    service.AddRemoteConfigsUpdatedListener([&] {
        ++calls;
        readyWhenCalled = service.IsRemoteConfigsReady();
    });
    int removedCalls = 0;
    const int removed = service.AddRemoteConfigsUpdatedListener([&] { ++removedCalls; });
    // Removed while the values are still on their way, so this listener must not be called at all.
    service.RemoveRemoteConfigsUpdatedListener(removed);

    // 24 frames are 0.48 s, just short of the 0.5 s delay. Until then even a key that the tuning
    // file holds gives the caller's fallback.
    Frames(24);
    EXPECT_FALSE(service.IsRemoteConfigsReady());
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("in_startlv", "fallback"), "fallback");
    EXPECT_EQ(calls, 0);

    // The 25th frame completes the 0.5 s, so the values become ready and the listener runs within
    // this one frame.
    Frames(1);
    EXPECT_TRUE(service.IsRemoteConfigsReady());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(readyWhenCalled);
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("in_startlv", "fallback"), "3");
    // A key that no tuning file sets gives the fallback even when the values are ready.
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("no_such_key", "fallback"), "fallback");

    // One more second shows that the listeners are told once and not in every frame.
    Frames(kFramesPerSecond);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(removedCalls, 0);
}

TEST_F(AnalyticsServiceTest, RemoteConfigIsNeverReadyInsideInitializeEvenWithoutADelay) {
    AnalyticsSettings settings = ServiceSettings();
    settings.remoteConfigDelaySeconds = 0.0;
    AnalyticsService& service = Started(settings);
    // Even without a delay the values wait for the next frame, so a caller can still add listeners
    // after Initialize returns and hear of them.
    EXPECT_FALSE(service.IsRemoteConfigsReady());
    Frames(1);
    EXPECT_TRUE(service.IsRemoteConfigsReady());
}

TEST_F(AnalyticsServiceTest, DefaultTuningHoldsEveryTuningKeyWithItsDefault) {
    AnalyticsSettings settings = ServiceSettings();
    settings.remoteConfigDelaySeconds = 0.0;
    AnalyticsService& service = Started(settings);
    Frames(1);
    // These are the values of the resource directory's tuning file, so a default changed there has
    // to be changed here too. A key missing from the file reads as "missing" and fails.
    const std::vector<std::pair<const char*, const char*>> defaults = {
        {"in_order", "0"},     {"show_ad", "1"},       {"in_ruler", "0"},   {"in_startlv", "3"},
        {"in_interval", "25"}, {"in_played", "1"},     {"parking_lv", "1"}, {"d_rw_lv", "1"},
        {"banner", "0"},       {"child_directed", "0"}};
    for (const auto& [key, value] : defaults) {
        EXPECT_EQ(service.GetRemoteConfigsValueAsString(key, "missing"), value) << key;
    }
    EXPECT_TRUE(log->TextsAt(LogLevel::Error).empty());
}

TEST_F(AnalyticsServiceTest, ListenersThatFailOrRemoveOthersDoNotStopTheRest) {
    AnalyticsSettings settings = ServiceSettings();
    settings.remoteConfigDelaySeconds = 0.0;
    AnalyticsService& service = Started(settings);
    std::vector<std::string> called;
    // Declared ahead of the first listener, which needs the second one's id before that exists. It
    // is captured by reference and filled in before the frame that calls the listeners.
    int second = 0;
    service.AddRemoteConfigsUpdatedListener([&] {
        called.push_back("first");
        // Removes a listener while the service is going through them, and one whose turn has not
        // yet come.
        service.RemoveRemoteConfigsUpdatedListener(second);
        throw std::runtime_error("listener broke");
    });
    second = service.AddRemoteConfigsUpdatedListener([&] { called.push_back("second"); });
    service.AddRemoteConfigsUpdatedListener([&] { called.push_back("third"); });
    Frames(1);
    // The second was removed before its turn and is not called, and the third runs in spite of the
    // exception. The exception ends up as one error line and does not leave the frame.
    EXPECT_THAT(called, ElementsAre("first", "third"));
    EXPECT_THAT(log->TextsAt(LogLevel::Error), ElementsAre(HasSubstr("listener broke")));
}

// The tuning files of one case, the values read afterwards, and the error lines that the faulty
// files must cause.
struct TuningCase {
    const char* name;
    const char* defaults;
    // Written as the user's override and the command line's, in that order; null: no such file.
    const char* user;
    const char* commandLine;
    // Keys with the values they must read as; "(default)" marks a key that no file sets.
    std::vector<std::pair<const char*, const char*>> expected;
    // Texts the error lines must contain, one entry per error line, each also naming its file.
    std::vector<std::pair<const char*, const char*>> errors;
};

TEST_F(AnalyticsServiceTest, TuningOverridesWinKeyByKeyAndFaultyFilesAreReportedAndIgnored) {
    // A file that does not parse is dropped whole: with 1e400 in it, the good "a" beside it is
    // lost too and keeps its default "1". A value of the wrong type costs only its own key: "a": 5
    // is reported and ignored while "b": "7" from the same file wins. Malformed defaults do not
    // stop the overrides from being read.
    const std::vector<TuningCase> cases = {
        {"later files win",
         R"({"a": "1", "b": "2"})",
         R"({"b": "3"})",
         R"({"b": "4", "c": "5"})",
         {{"a", "1"}, {"b", "4"}, {"c", "5"}},
         {}},
        {"no override files", R"({"a": "1"})", nullptr, nullptr, {{"a", "1"}}, {}},
        {"malformed override",
         R"({"a": "1"})",
         R"({"a": "2",)",
         R"({"b": "3"})",
         {{"a", "1"}, {"b", "3"}},
         {{"user.json", "invalid JSON"}}},
        {"override not an object",
         R"({"a": "1"})",
         R"(["a", "2"])",
         nullptr,
         {{"a", "1"}},
         {{"user.json", "expected an object"}}},
        {"non-string values",
         R"({"a": "1", "b": "2"})",
         nullptr,
         R"({"a": 5, "b": "7", "c": null})",
         {{"a", "1"}, {"b", "7"}, {"c", "(default)"}},
         {{"cli.json", R"(key "a" expected a string, got number)"},
          {"cli.json", R"(key "c" expected a string)"}}},
        {"number beyond a double in the override",
         R"({"a": "1"})",
         R"({"a": "2", "b": 1e400})",
         nullptr,
         {{"a", "1"}, {"b", "(default)"}},
         {{"user.json", "invalid JSON"}}},
        {"malformed defaults",
         "{",
         R"({"a": "2"})",
         nullptr,
         {{"a", "2"}},
         {{"defaults.json", "invalid JSON"}}},
        {"keys and values are only data",
         R"({"../../a": "'; DROP TABLE x; --", "line\nbreak": 1})",
         nullptr,
         nullptr,
         {{"../../a", "'; DROP TABLE x; --"}, {"line\nbreak", "(default)"}},
         {{"defaults.json", R"(key "line\nbreak")"}}},
    };
    for (const TuningCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A new folder for each case, so that a file written by one is not found by the next.
        const testsupport::TempFolder folder("kalo-tuning");
        const AnalyticsSettings settings = TuningFiles(folder, entry.defaults, entry.user, entry.commandLine);
        // The captured log runs on through the whole loop, so the lines of earlier cases are
        // cleared before they could be counted here.
        log.Clear();
        AnalyticsService& service = Started(settings);
        Frames(1);
        for (const auto& [key, value] : entry.expected) {
            EXPECT_EQ(service.GetRemoteConfigsValueAsString(key, "(default)"), value) << key;
        }
        const std::vector<std::string> errors = log->TextsAt(LogLevel::Error);
        // Must stop the test on a mismatch, as the loop below uses the same index for both lists.
        ASSERT_EQ(errors.size(), entry.errors.size()) << ::testing::PrintToString(errors);
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_THAT(errors[i], HasSubstr((folder.Path() / entry.errors[i].first).string()));
            EXPECT_THAT(errors[i], HasSubstr(entry.errors[i].second));
            // A key may itself hold a line break, as in the last case; it has to be escaped so
            // that a report stays on one line.
            EXPECT_THAT(errors[i], ::testing::Not(HasSubstr("\n")));
        }
    }
}

TEST_F(AnalyticsServiceTest, MissingDefaultTuningIsAnErrorAndAMissingUserOverrideIsNot) {
    AnalyticsSettings settings;
    settings.defaultTuning = dataFolder.Path() / "no-defaults.json";
    settings.tuningOverrides = {{"user config", dataFolder.Path() / "no-user.json"}};
    // No frame is run before the checks, so the files are looked for inside Initialize already.
    Started(settings);
    EXPECT_THAT(log->TextsAt(LogLevel::Error), ElementsAre(HasSubstr("no-defaults.json")));
    // The missing override is still named in the log, but as information only.
    EXPECT_THAT(log->TextsAt(LogLevel::Info), ::testing::Contains(HasSubstr("no-user.json")));
}

// The override files of one case and the exact lines that the log must show for them.
struct TuningSourcesCase {
    const char* name;
    // The user's override and the command line's; null: no such file.
    const char* user;
    const char* commandLine;
    // The info lines about tuning, in order, with <folder> for the test's folder.
    std::vector<std::string> lines;
};

TEST_F(AnalyticsServiceTest, TheLogNamesEveryTuningSourceReadWithTheKeysItSet) {
    // A missing override is mentioned only if none was found: with a --tuning file there is no
    // line about the absent user config. An empty file counts as found and is logged with "no
    // keys". Keys are listed in sorted order, and the last line names each merged key once, even
    // if two files set it.
    const std::vector<TuningSourcesCase> cases = {
        {"a --tuning file and no user config",
         nullptr,
         R"({"in_interval": "1", "in_startlv": "1"})",
         {R"(analytics: tuning from the built-in defaults <folder>/defaults.json: "banner", "show_ad")",
          R"(analytics: tuning from the --tuning file <folder>/cli.json: "in_interval", "in_startlv")",
          R"(analytics: remote tuning ready: "banner", "in_interval", "in_startlv", "show_ad")"}},
        {"the user config alone",
         R"({"show_ad": "0"})",
         nullptr,
         {R"(analytics: tuning from the built-in defaults <folder>/defaults.json: "banner", "show_ad")",
          R"(analytics: tuning from the user config <folder>/user.json: "show_ad")",
          R"(analytics: remote tuning ready: "banner", "show_ad")"}},
        {"no override at all",
         nullptr,
         nullptr,
         {R"(analytics: tuning from the built-in defaults <folder>/defaults.json: "banner", "show_ad")",
          "analytics: no tuning override at <folder>/user.json",
          "analytics: no tuning override at <folder>/cli.json",
          R"(analytics: remote tuning ready: "banner", "show_ad")"}},
        {"an empty --tuning file",
         nullptr,
         "{}",
         {R"(analytics: tuning from the built-in defaults <folder>/defaults.json: "banner", "show_ad")",
          "analytics: tuning from the --tuning file <folder>/cli.json: no keys",
          R"(analytics: remote tuning ready: "banner", "show_ad")"}},
    };
    for (const TuningSourcesCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const testsupport::TempFolder folder("kalo-tuning");
        const AnalyticsSettings settings =
            TuningFiles(folder, R"({"show_ad": "1", "banner": "0"})", entry.user, entry.commandLine);
        log.Clear();
        Started(settings);
        // The line that says the values are ready comes only with this frame.
        Frames(1);
        std::vector<std::string> tuningLines;
        for (const std::string& line : log->TextsAt(LogLevel::Info)) {
            // Lines are picked by the word alone, which the folder's name holds as well, so any
            // information line that names a path in this folder is compared too.
            if (line.find("tuning") != std::string::npos) {
                tuningLines.push_back(line);
            }
        }
        std::vector<std::string> expected;
        for (std::string line : entry.lines) {
            // The folder's real path is known only now, so it is put in here. Only the first
            // marker of a line is replaced, and no line has more than one.
            if (const size_t at = line.find("<folder>"); at != std::string::npos) {
                line.replace(at, std::string_view("<folder>").size(), folder.Path().string());
            }
            expected.push_back(line);
        }
        EXPECT_EQ(tuningLines, expected);
    }
}

TEST_F(AnalyticsServiceTest, AnEventLogThatCannotBeOpenedIsOneErrorAndEventsStayInMemory) {
    AnalyticsSettings settings = ServiceSettings();
    // A folder cannot be opened for writing, so this fails at the opening and not at the first
    // write.
    settings.eventLog = dataFolder.Path();  // a folder, not a file
    AnalyticsService& service = Started(settings);
    service.DesignEvent("one");
    service.DesignEvent("two");
    // One error for two events: the service does not try and report again with each of them.
    EXPECT_THAT(log->TextsAt(LogLevel::Error), ElementsAre(HasSubstr(dataFolder.Path().string())));
    ASSERT_EQ(service.Events().size(), 2u);
    EXPECT_EQ(service.Events()[1].at("id"), "two");
}

TEST_F(AnalyticsServiceTest, ALongSessionKeepsOnlyItsLatestEventsInMemoryAndWritesThemAll) {
    AnalyticsService& service = Started(ServiceSettings());
    // Ten more than the service keeps, so events 0 to 9 drop out of memory and "event 10" becomes
    // the oldest one left. The file must still hold all of them.
    const size_t sent = AnalyticsService::kKeptEvents + 10;
    for (size_t i = 0; i < sent; ++i) {
        service.DesignEvent("event " + std::to_string(i));
    }
    // The size is asserted first, as front() and back() must not be called on an empty list.
    ASSERT_EQ(service.Events().size(), AnalyticsService::kKeptEvents);
    EXPECT_EQ(service.Events().front().at("id"), "event 10");
    EXPECT_EQ(service.Events().back().at("id"), "event " + std::to_string(sent - 1));
    EXPECT_EQ(ReadEventLog(EventLogFile()).size(), sent);
}

TEST_F(AnalyticsServiceTest, WithoutAnEventLogEventsAreKeptInMemoryOnly) {
    AnalyticsSettings settings = ServiceSettings();
    // A cleared path means that no log is wanted, which is not an error.
    settings.eventLog.clear();
    AnalyticsService& service = Started(settings);
    service.DesignEvent("one");
    EXPECT_EQ(service.Events().size(), 1u);
    // This is the path the settings held before they were cleared, so it shows that the service
    // does not fall back to it.
    EXPECT_FALSE(std::filesystem::exists(EventLogFile()));
    EXPECT_TRUE(log->TextsAt(LogLevel::Error).empty());
}

TEST_F(AnalyticsServiceTest, BeforeInitializeEventsAreIgnoredWithAWarning) {
    // Only fetched, not started: the calls below reach a service without a session.
    AnalyticsService& service = Service();
    EXPECT_FALSE(service.IsInitialized());
    service.DesignEvent("early");
    service.StartTimer("early");
    service.SetCustomDimension01("level-a");
    EXPECT_TRUE(service.Events().empty());
    // One warning for each of the three calls, which are dropped and not kept for later.
    EXPECT_EQ(log->TextsAt(LogLevel::Warning).size(), 3u);

    Started().DesignEvent("later");
    ASSERT_EQ(service.Events().size(), 1u);
    // The dimension set too early must not turn up in the session that starts afterwards.
    EXPECT_FALSE(service.Events()[0].contains("dimension"));
}

TEST_F(AnalyticsServiceTest, ANewEngineHasAFreshServiceThatHearsNothingOfTheOldOne) {
    int calls = 0;
    // Leaves a listener, a timer, a dimension and a pending remote config behind, each of which
    // could leak into the next engine's service.
    Started().AddRemoteConfigsUpdatedListener([&] { ++calls; });
    Service().StartTimer("across engines");
    Service().SetCustomDimension01("level-a");
    Frames(5);
    engine.reset();  // before the remote config was ready

    // The old engine is already gone at this point, so the two never exist side by side.
    engine = std::make_unique<engine::Engine>(Settings());
    EXPECT_FALSE(Service().IsInitialized());
    // A full second on the new engine before its service starts gives a leftover answer time to
    // arrive.
    Frames(kFramesPerSecond);
    EXPECT_EQ(calls, 0) << "the old engine's answer never comes";

    Started();
    EXPECT_EQ(Service().StopTimer("across engines"), 0) << "no timer of the old session";
    // A second is enough for the default delay, so the new session gets its own values while the
    // old listener stays silent.
    Frames(kFramesPerSecond);
    EXPECT_TRUE(Service().IsRemoteConfigsReady());
    EXPECT_EQ(calls, 0) << "nor its listener";
    Service().DesignEvent("new engine");
    EXPECT_EQ(Service().Events().back().at("id"), "new engine");
    EXPECT_FALSE(Service().Events().back().contains("dimension"));
}

}  // namespace
