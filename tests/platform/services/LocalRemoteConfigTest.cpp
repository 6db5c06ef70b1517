/*
 * Runs a remote config service that takes its values from a local JSON file and answers
 * asynchronously as engine frames pass. The usual path is SetDefaults, FetchAsync, frames until
 * the callback comes, ActivateFetched, then GetValueString; fetched values stay invisible until
 * activated, and defaults fill the gaps. The tests also cover caching, throttling, simulated
 * failures and faulty value files. A second fixture loads the service's settings from a resource
 * folder and checks how fields and faults are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/LocalRemoteConfig.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using services::ConfigInfo;
using services::DependencyStatus;
using services::FetchFailureReason;
using services::FetchFault;
using services::FetchTask;
using services::LastFetchStatus;
using services::LocalRemoteConfig;
using services::LocalRemoteConfigSettings;
using ::testing::HasSubstr;

// Answer times depend on the seed, so a fixed one keeps the number of frames a fetch takes
// repeatable.
constexpr uint32_t kSeed = 11;

class LocalRemoteConfigTest : public testsupport::EngineTest {
protected:
    // Writes the served values first and points the settings at them. Tests may rewrite the same
    // file later to change what the server answers.
    LocalRemoteConfigSettings SettingsWithValues(const std::string& json) {
        LocalRemoteConfigSettings settings;
        settings.valuesFile = server.Write("remote-config.json", json);
        settings.seed = kSeed;
        return settings;
    }

    // Fetches and runs frames until the answer comes; nullopt when it never does.
    std::optional<FetchTask> FetchAndWait(LocalRemoteConfig& service, std::chrono::seconds cache = {}) {
        std::optional<FetchTask> answer;
        service.FetchAsync(cache, [&answer](const FetchTask& task) { answer = task; });
        // Stops at the first frame that brings the answer, so little more engine time passes than
        // the fetch needs. The bound keeps a fetch that never answers from hanging the test.
        for (int frame = 0; frame < kPatienceFrames && !answer; ++frame) {
            Frames(1);
        }
        return answer;
    }

    static constexpr int kPatienceFrames = 500;
    // Stands for the server's side and is separate from the engine's own data folder.
    testsupport::TempFolder server{"kalo-remote"};
};

TEST_F(LocalRemoteConfigTest, DependencyCheckAnswersItsStatusSomeFramesLater) {
    for (const DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                          DependencyStatus::UnavailableOther}) {
        SCOPED_TRACE(std::string(services::DependencyStatusName(status)));
        LocalRemoteConfigSettings settings;
        settings.dependencyStatus = status;
        LocalRemoteConfig service(settings);
        std::optional<DependencyStatus> answer;
        service.CheckDependenciesAsync([&answer](DependencyStatus given) { answer = given; });
        EXPECT_FALSE(answer.has_value()) << "the answer is asynchronous";
        Frames(1);
        EXPECT_FALSE(answer.has_value()) << "not on the very next frame either";
        // Twice the configured frame count leaves ample room; the test fixes that the answer is
        // late, not its exact frame.
        Frames(settings.checkFrames * 2);
        EXPECT_EQ(answer, status);
    }
}

TEST_F(LocalRemoteConfigTest, TheSameSeedGivesTheSameAnswerTimes) {
    // Builds a new service for each run so that its random sequence starts afresh from the seed,
    // then counts the frames until the callback.
    const auto framesUntilFetched = [this](uint32_t seed) {
        LocalRemoteConfigSettings settings = SettingsWithValues("{}");
        settings.seed = seed;
        LocalRemoteConfig service(settings);
        bool done = false;
        service.FetchAsync({}, [&done](const FetchTask&) { done = true; });
        int frames = 0;
        while (!done && frames < kPatienceFrames) {
            Frames(1);
            ++frames;
        }
        return frames;
    };
    const int first = framesUntilFetched(kSeed);
    EXPECT_EQ(framesUntilFetched(kSeed), first);
    EXPECT_GT(first, 1);
}

TEST_F(LocalRemoteConfigTest, FetchedValuesCountOnlyOnceActivatedAndDefaultsFillTheRest) {
    // The two values take different forms. ad_banner is a JSON string, so its unescaped text comes
    // back with its inner space; ad_inter is an object, so it comes back as compact JSON,
    // {"us":"f1"}, without the space. ad_skin isn't served and keeps its default.
    LocalRemoteConfig service(
        SettingsWithValues(R"({"ad_banner": "{\"default\": \"u\"}", "ad_inter": {"us": "f1"}})"));
    service.SetDefaults({{"ad_banner", "built-in banner"}, {"ad_skin", "built-in rewarded"}});
    EXPECT_EQ(service.GetValueString("ad_banner"), "built-in banner");
    // A key with neither a fetched value nor a default gives an empty string, not an error.
    EXPECT_EQ(service.GetValueString("nothing"), "");

    // Taken before the fetch starts. The strict comparison below rules out a time stamped when the
    // fetch was asked for.
    const auto asked = engine->Time().LocalNow();
    const std::optional<FetchTask> task = FetchAndWait(service);
    ASSERT_TRUE(task.has_value());
    EXPECT_TRUE(task->IsCompleted);
    EXPECT_FALSE(task->IsFaulted);
    EXPECT_FALSE(task->IsCanceled);
    const ConfigInfo info = service.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(info.fetchTime, asked) << "stamped when the answer came";
    EXPECT_LE(info.fetchTime, engine->Time().LocalNow());
    EXPECT_EQ(service.GetValueString("ad_banner"), "built-in banner") << "fetched, not yet active";

    EXPECT_TRUE(service.ActivateFetched());
    EXPECT_EQ(service.GetValueString("ad_banner"), R"({"default": "u"})");
    EXPECT_EQ(service.GetValueString("ad_inter"), R"({"us":"f1"})")
        << "a document written in place is its text";
    EXPECT_EQ(service.GetValueString("ad_skin"), "built-in rewarded");
    EXPECT_FALSE(service.ActivateFetched()) << "nothing new to activate";
}

// The file changes between fetches, so the value read afterwards tells whether an answer came from
// the cache or from the file.
TEST_F(LocalRemoteConfigTest, AFetchWithinTheCacheLifetimeAnswersFromTheLastOne) {
    LocalRemoteConfigSettings settings = SettingsWithValues(R"({"ad_banner": "first"})");
    LocalRemoteConfig service(settings);
    ASSERT_TRUE(FetchAndWait(service).has_value());
    service.ActivateFetched();
    server.Write("remote-config.json", R"({"ad_banner": "second"})");

    // The last fetch is far less than an hour old, so this one succeeds without reading the file
    // and leaves nothing new to activate.
    ASSERT_TRUE(FetchAndWait(service, std::chrono::hours(1)).has_value());
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_FALSE(service.ActivateFetched()) << "the cache answered; the server was not asked";
    EXPECT_EQ(service.GetValueString("ad_banner"), "first");

    // A lifetime of zero makes the earlier result too old at once, which forces a real fetch.
    ASSERT_TRUE(FetchAndWait(service, std::chrono::seconds(0)).has_value());
    EXPECT_TRUE(service.ActivateFetched());
    EXPECT_EQ(service.GetValueString("ad_banner"), "second");
}

TEST_F(LocalRemoteConfigTest, FetchesBeyondTheLimitAreThrottledUntilTheWindowEnds) {
    LocalRemoteConfigSettings settings = SettingsWithValues(R"({"ad_banner": "served"})");
    // Two fetches fit into the 600-second window, so the third is refused. FetchAndWait passes a
    // cache lifetime of zero, without which the cache could answer the second and third.
    settings.fetchLimit = 2;
    settings.fetchLimitWindowSeconds = 600.0;
    LocalRemoteConfig service(settings);
    const auto firstFetchAt = engine->Time().LocalNow();
    ASSERT_TRUE(FetchAndWait(service).has_value());
    ASSERT_TRUE(FetchAndWait(service).has_value());
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);

    const std::optional<FetchTask> third = FetchAndWait(service);
    ASSERT_TRUE(third.has_value());
    EXPECT_TRUE(third->IsFaulted);
    const ConfigInfo info = service.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(info.throttledEndTime, engine->Time().LocalNow());
    // The window counts from the first fetch, not from the refused one: its end may lie at most
    // 600 seconds, plus one of slack, after the time taken before that fetch.
    EXPECT_LE(info.throttledEndTime, firstFetchAt + std::chrono::seconds(601));

    // Advances a full window length from the third answer, which is past the end bounded above.
    Seconds(settings.fetchLimitWindowSeconds);
    ASSERT_TRUE(FetchAndWait(service).has_value());
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success)
        << "a new window lets fetches through";
}

// One simulated failure with the task flags and last-fetch info it must lead to. Without a reason,
// the failure reason isn't checked.
struct FaultCase {
    const char* name;
    FetchFault fault;
    bool canceled;
    bool faulted;
    LastFetchStatus status;
    std::optional<FetchFailureReason> reason;
};

TEST_F(LocalRemoteConfigTest, EachFailureModeEndsTheTaskAndReportsTheLastFetchItsWay) {
    // Error and invalid fault the task and record a failure. Canceled sets its own flag, and
    // "still pending" sets neither; both leave the last fetch status at Pending although the
    // callback has come.
    const FaultCase cases[] = {
        {"error", FetchFault::Error, false, true, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"invalid", FetchFault::Invalid, false, true, LastFetchStatus::Failure, FetchFailureReason::Invalid},
        {"canceled", FetchFault::Canceled, true, false, LastFetchStatus::Pending, std::nullopt},
        {"still pending", FetchFault::StillPending, false, false, LastFetchStatus::Pending, std::nullopt},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalRemoteConfigSettings settings = SettingsWithValues(R"({"ad_banner": "served"})");
        settings.fetchFault = c.fault;
        LocalRemoteConfig service(settings);
        service.SetDefaults({{"ad_banner", "built-in"}});
        const std::optional<FetchTask> task = FetchAndWait(service);
        ASSERT_TRUE(task.has_value());
        EXPECT_TRUE(task->IsCompleted) << "every task that ended counts as completed";
        EXPECT_EQ(task->IsCanceled, c.canceled);
        EXPECT_EQ(task->IsFaulted, c.faulted);
        EXPECT_EQ(service.Info().lastFetchStatus, c.status);
        if (c.reason) {
            EXPECT_EQ(service.Info().lastFetchFailureReason, *c.reason);
        }
        // None of these failures leaves values to activate, so the default stays in force even
        // though the file holds a good value.
        EXPECT_FALSE(service.ActivateFetched());
        EXPECT_EQ(service.GetValueString("ad_banner"), "built-in");
    }
}

// One faulty values file and a text its error must contain. No contents means that the file isn't
// written at all.
struct BadFileCase {
    const char* name;
    std::optional<const char*> contents;
    const char* fault;
};

TEST_F(LocalRemoteConfigTest, ABadValuesFileIsReportedNamingItAndTheFetchFailsWithError) {
    // 100,000 nested arrays, far beyond the 64 levels named in the expected error. The case table
    // holds a pointer into this string, so it has to outlive the table.
    const std::string deepDocument =
        R"({"ad_banner": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    const BadFileCase cases[] = {
        {"not JSON", R"({"ad_banner": )", "invalid JSON"},
        {"nested too deep", deepDocument.c_str(), "invalid JSON: nested deeper than 64 levels"},
        {"number beyond a double", R"({"ad_banner": {"default": "a1", "us": -1e400}})", "invalid JSON"},
        {"not an object", R"(["a1,a2"])", "expected an object"},
        {"null value", R"({"ad_banner": "ok", "ad_inter": null})", "\"ad_inter\""},
        {"missing though named", std::nullopt, "not found"},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalRemoteConfigSettings settings;
        // Each case gets a file named after it, so an error left from another case can't pass for
        // this one.
        settings.valuesFile = server.Path() / (std::string(c.name) + ".json");
        // Turns a missing file into an error; the other cases fail on their contents instead.
        settings.valuesFileRequired = true;
        if (c.contents) {
            server.Write(settings.valuesFile.filename().string(), *c.contents);
        }
        LocalRemoteConfig service(settings);
        service.SetDefaults({{"ad_banner", "built-in"}});
        // Drops the messages of earlier cases and of the construction, so that the first error
        // below comes from this fetch.
        log.Clear();
        const std::optional<FetchTask> task = FetchAndWait(service);
        ASSERT_TRUE(task.has_value());
        EXPECT_TRUE(task->IsFaulted);
        EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Error);
        const std::vector<std::string> errors = log->TextsAt(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors.front(), HasSubstr(settings.valuesFile.string()));
        EXPECT_THAT(errors.front(), HasSubstr(c.fault));
        EXPECT_FALSE(service.ActivateFetched());
        EXPECT_EQ(service.GetValueString("ad_banner"), "built-in");
    }
}

// Same missing file as in the last bad case, but valuesFileRequired keeps its default here. The
// fetch then succeeds with an empty set, which still counts as new and can be activated, and the
// defaults show through.
TEST_F(LocalRemoteConfigTest, AnAbsentUserFileMeansTheServerHasNoValues) {
    LocalRemoteConfigSettings settings;
    settings.valuesFile = server.Path() / "remote-config.json";
    LocalRemoteConfig service(settings);
    service.SetDefaults({{"ad_banner", "built-in"}});
    const std::optional<FetchTask> task = FetchAndWait(service);
    ASSERT_TRUE(task.has_value());
    EXPECT_FALSE(task->IsFaulted);
    EXPECT_TRUE(service.ActivateFetched());
    EXPECT_EQ(service.GetValueString("ad_banner"), "built-in");
    EXPECT_TRUE(log->TextsAt(engine::LogLevel::Error).empty());
}

class RemoteConfigSettingsTest : public testsupport::EngineTest {
protected:
    // Writes the settings file, then replaces the fixture's engine with one whose resources come
    // from that folder, and loads through it. The old engine is released before the new one is
    // built, so the two never exist together.
    LocalRemoteConfigSettings Load(const std::string& json) {
        resources.Write("config/remote-config-service.json", json);
        engine::EngineSettings settings = Settings();
        settings.resourceDirectory = resources.Path();
        engine.reset();
        engine = std::make_unique<engine::Engine>(settings);
        return services::LoadRemoteConfigSettings(engine->GetResources());
    }

    testsupport::TempFolder resources{"kalo-resources"};
};

TEST_F(RemoteConfigSettingsTest, TheShippedSettingsAreReadWithoutFault) {
    // Uses the fixture's engine as it is, without Load, and so reads the settings found in its
    // regular resources.
    const LocalRemoteConfigSettings settings = services::LoadRemoteConfigSettings(engine->GetResources());
    EXPECT_EQ(settings.dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(settings.fetchFault, FetchFault::None);
    EXPECT_GT(settings.fetchLimit, 0);
    EXPECT_TRUE(log->TextsAt(engine::LogLevel::Error).empty());
}

TEST_F(RemoteConfigSettingsTest, FieldsAndFailureModesAreReadByName) {
    // The values are chosen to be recognisable when read back, and the two enum fields are given
    // by the names of their values.
    const LocalRemoteConfigSettings settings =
        Load(R"({"checkFrames": 7, "fetchSeconds": 2.5, "fetchLimit": 1, "fetchLimitWindowSeconds": 60,
                 "dependencyStatus": "UnavailableUpdating", "fetchFault": "StillPending"})");
    EXPECT_EQ(settings.checkFrames, 7);
    EXPECT_FLOAT_EQ(settings.fetchSeconds, 2.5f);
    EXPECT_EQ(settings.fetchLimit, 1);
    EXPECT_FLOAT_EQ(settings.fetchLimitWindowSeconds, 60.0f);
    EXPECT_EQ(settings.dependencyStatus, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(settings.fetchFault, FetchFault::StillPending);
    EXPECT_TRUE(log->TextsAt(engine::LogLevel::Error).empty());
}

TEST_F(RemoteConfigSettingsTest, FaultyFieldsAreReportedNamingTheFileAndFieldAndKeepTheirDefaults) {
    // Four separate faults: a string for a number, an unknown name, a number where a name is
    // expected and a key that doesn't exist. One fault must not stop the others from being
    // reported.
    const LocalRemoteConfigSettings settings =
        Load(R"({"checkFrames": "soon", "fetchFault": "Sometimes", "dependencyStatus": 3, "retries": 2})");
    // Compared with a default-constructed object, so the test holds when the defaults change.
    const LocalRemoteConfigSettings defaults;
    EXPECT_EQ(settings.checkFrames, defaults.checkFrames);
    EXPECT_EQ(settings.fetchFault, defaults.fetchFault);
    EXPECT_EQ(settings.dependencyStatus, defaults.dependencyStatus);
    const std::vector<std::string> errors = log->TextsAt(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    for (const std::string& error : errors) {
        EXPECT_THAT(error, HasSubstr("config/remote-config-service.json: "));
    }
    // The order is fixed and isn't that of the text above: the unknown key comes first although it
    // was written last, and dependencyStatus comes before fetchFault.
    EXPECT_THAT(errors[0], HasSubstr("unknown key \"retries\""));
    EXPECT_THAT(errors[1], HasSubstr("/checkFrames: expected an integer"));
    EXPECT_THAT(errors[2], HasSubstr("/dependencyStatus: expected one of Available, "));
    EXPECT_THAT(
        errors[3],
        HasSubstr(
            "/fetchFault: expected one of None, Error, Invalid, Canceled, StillPending, got \"Sometimes\""));
}

}  // namespace
