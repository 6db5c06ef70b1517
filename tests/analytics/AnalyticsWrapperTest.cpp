/*
 * Checks how the analytics wrapper starts up, how it holds its place as the single published
 * instance, and where its event log and tuning file come from. Most tests get a wrapper from the
 * fixture's Wake; two build it by hand because the settings themselves are under test. Results are
 * read back from the wrapper's static state, the analytics service singleton, the preference store
 * and the log. A test that depends on the tuning has to run DeliverTuning after the wrapper
 * exists, because the configuration arrives only after a delay on the virtual clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/AnalyticsTest.h"
#include "analytics/AnalyticsWrapper.h"
#include "platform/services/AnalyticsService.h"
#include "support/AnalyticsEvents.h"
#include "support/TempFolder.h"

namespace {

using KaloGame::AnalyticsWrapper;

class AnalyticsWrapperTest : public analyticstest::AnalyticsTest {
protected:
    // Parses one JSON document per line. A file that can't be opened gives an empty vector, which
    // is why callers assert that it isn't empty before they take back(). A line that isn't valid
    // JSON throws and so fails the test.
    std::vector<nlohmann::json> ReadEventLog(const std::filesystem::path& file) const {
        std::vector<nlohmann::json> events;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
};

TEST_F(AnalyticsWrapperTest, StartUpStartsTheServiceAndPublishesTheWrapper) {
    EXPECT_FALSE(AnalyticsWrapper::Inited);
    EXPECT_FALSE(AnalyticsWrapper::Instance.IsLive());
    AnalyticsWrapper& wrapper = Wake();
    EXPECT_TRUE(AnalyticsWrapper::Inited);
    EXPECT_EQ(AnalyticsWrapper::Instance.Get(), &wrapper);
    EXPECT_TRUE(wrapper.Object().SurvivesSceneLoads());
    EXPECT_TRUE(services::AnalyticsService::Instance().IsInitialized());
    EXPECT_EQ(log->Count("onCommandCenterUpdate"), 1u) << "called once directly";
    EXPECT_EQ(log->Count("IsCommandCenterReady false"), 1u);
}

TEST_F(AnalyticsWrapperTest, TheConfigurationArrivingLaterIsLoggedOnceMoreAsReady) {
    Wake();
    DeliverTuning();
    // One update comes from the direct call at start-up and one from the delivery. With the
    // "false" count still at 1 below, the second must have seen the configuration ready.
    EXPECT_EQ(log->Count("onCommandCenterUpdate"), 2u);
    EXPECT_EQ(log->Count("IsCommandCenterReady false"), 1u) << "only the direct call saw it unready";
}

TEST_F(AnalyticsWrapperTest, ADestroyedWrapperHearsNoMoreConfigurationUpdates) {
    AnalyticsWrapper& wrapper = Wake();
    scene().Destroy(wrapper.Object());
    // Lets the destruction take effect while the configuration is still pending: one frame is 0.02
    // s, the delay 0.5 s.
    Frames(1);
    DeliverTuning();
    EXPECT_EQ(log->Count("onCommandCenterUpdate"), 1u);
}

TEST_F(AnalyticsWrapperTest, ASecondWrapperDestroysItselfAndChangesNothing) {
    AnalyticsWrapper& first = Wake();
    const std::string session = services::AnalyticsService::Instance().SessionId();
    const size_t events = services::AnalyticsService::Instance().Events().size();
    // Written after the first wrapper has drawn its group, so a second draw that stored a
    // different value would show up below. The fallback of -1 there tells a deleted key from the
    // kept 0.
    prefs().SetInt("AB_UseALevel", 0);

    WakeAs("Another");
    Frames(1);
    EXPECT_EQ(scene().FindObject("Another"), nullptr);
    EXPECT_EQ(AnalyticsWrapper::Instance.Get(), &first);
    EXPECT_EQ(services::AnalyticsService::Instance().SessionId(), session)
        << "the service was not started again";
    EXPECT_EQ(services::AnalyticsService::Instance().Events().size(), events) << "no second group tag";
    EXPECT_EQ(prefs().GetInt("AB_UseALevel", -1), 0) << "the group was not drawn again";
    EXPECT_EQ(log->Count("onCommandCenterUpdate"), 1u);
}

TEST_F(AnalyticsWrapperTest, EventsAfterStartUpCarryTheGroupAsCustomDimension) {
    AnalyticsWrapper& wrapper = Wake();
    // The group is drawn at start-up, so the expected tag is derived from the result instead of
    // being fixed to one of the two.
    const std::string group = wrapper.ABTest.UseALevel.Value() ? "level-a" : "level-b";
    const std::vector<nlohmann::json> tagged = {{{"kind", "dimension"}, {"value", group}}};
    EXPECT_EQ(testsupport::EventsOfKind("dimension"), tagged);
    wrapper.DE_Enter();
    EXPECT_EQ(services::AnalyticsService::Instance().Events().back().value("dimension", ""), group);
}

TEST_F(AnalyticsWrapperTest, WithoutSettingsTheLogIsInTheDataFolderAndTheTuningInTheResources) {
    testsupport::TempFolder resources{"kalo-resources"};
    resources.Write("config/tuning.json", R"({"in_startlv": "9"})");
    // The old engine has to go first: assigning the new one directly would construct it while the
    // old one was still alive.
    engine.reset();
    engine::EngineSettings settings = Settings();
    settings.resourceDirectory = resources.Path();
    engine = std::make_unique<engine::Engine>(settings);

    // No setting is filled in, the delivery delay included, so the wait in DeliverTuning must also
    // cover the default delay. The 9 read below differs from the built-in 3, which shows that the
    // resource file was used.
    auto& wrapper = scene().CreateObject("AnalyticsWrapper").AddComponent<AnalyticsWrapper>();
    DeliverTuning();
    EXPECT_EQ(AnalyticsWrapper::InterstitialStartLevel(), 9);
    wrapper.DE_Shop();
    const std::vector<nlohmann::json> written = ReadEventLog(dataFolder.Path() / "analytics.jsonl");
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(testsupport::Unstamped(written.back()), testsupport::DesignEvent("homepage:shop"));
}

TEST_F(AnalyticsWrapperTest, AnEventLogSetByTheSceneIsKept) {
    AnalyticsWrapper* wrapper = nullptr;
    {
        // The path is set while the batch is open, so it is in place when the wrapper starts. The
        // inner scope closes the batch before the first event is sent.
        const engine::Scene::BuildBatch batch(scene());
        wrapper = &scene().CreateObject("AnalyticsWrapper").AddComponent<AnalyticsWrapper>();
        wrapper->Settings.eventLog = config.Path() / "session.jsonl";
    }
    wrapper->DE_Shop();
    const std::vector<nlohmann::json> written = ReadEventLog(config.Path() / "session.jsonl");
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(testsupport::Unstamped(written.back()), testsupport::DesignEvent("homepage:shop"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder.Path() / "analytics.jsonl"));
}

}  // namespace
