/*
 * Wakes the analytics bootstrap against a social SDK set to succeed, to throw or to finish
 * uninitialised, and checks the activations, the log and the game's flag. The flag is expected in
 * each of these outcomes, since it does not wait for the SDK's answer. Tests set the SDK's
 * behaviour before waking the component, then run enough frames for the start to finish.
 */
#include "analytics/Analysis.h"

#include <gtest/gtest.h>

#include "analytics/AppEventsWrapper.h"
#include "core/Game.h"
#include "platform/engine/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SocialSdk.h"
#include "support/EngineFixture.h"

namespace {

using KaloGame::Analysis;
using KaloGame::Game;

// Used both in the SDK's settings and in the wait below, so that the two stay in step.
constexpr int kInitFrames = 3;

class AnalysisTest : public testsupport::EngineTest {
protected:
    void Configure(bool failInit, bool throwOnInit) {
        sdk().SetSettingsForTests({"test-app-42", kInitFrames, failInit, throwOnInit});
    }

    Analysis& Wake(const char* name = "Analysis") {
        return scene().CreateObject(name).AddComponent<Analysis>();
    }

    // Past the frames the SDK takes to complete its start.
    void LetTheSdkComplete() { Frames(kInitFrames + 2); }

    services::SocialSdk& sdk() { return services::SocialSdk::Instance(); }
    size_t Warnings() const {
        size_t count = 0;
        for (const engine::LogLine& line : log->Lines()) {
            count += line.level == engine::LogLevel::Warning ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AnalysisTest, StartUpStartsTheAppEventsReporterAndSetsTheFlagAtOnce) {
    Configure(false, false);
    Analysis& analysis = Wake();
    EXPECT_EQ(Analysis::Instance.Get(), &analysis);
    EXPECT_TRUE(analysis.Object().SurvivesSceneLoads());
    ASSERT_EQ(analysis.list.size(), 1u);
    // The cast gives null for any other type, so this pins the concrete reporter as well as its
    // presence.
    EXPECT_NE(dynamic_cast<KaloGame::AppEventsWrapper*>(analysis.list[0].get()), nullptr);
    EXPECT_TRUE(Game::IsAnalysisInited()) << "before the SDK answers";
    EXPECT_EQ(sdk().Activations(), 0);

    LetTheSdkComplete();
    EXPECT_TRUE(sdk().IsInitialized());
    EXPECT_EQ(sdk().Activations(), 1);
    ASSERT_FALSE(log->Lines().empty());
    EXPECT_TRUE(log->Lines().back().text.ends_with("test-app-42")) << log->Lines().back().text;
}

TEST_F(AnalysisTest, AnSdkThatThrowsIsAWarningAndTheFlagIsStillSet) {
    Configure(false, true);
    Wake();
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(Game::IsAnalysisInited());
    LetTheSdkComplete();
    EXPECT_EQ(sdk().Activations(), 0);
}

TEST_F(AnalysisTest, AnSdkThatCompletesUninitialisedGivesOneLineAndNoActivation) {
    Configure(true, false);
    Wake();
    // Drops what waking logged, so that the line counted below comes from the SDK's completion.
    log.Clear();
    LetTheSdkComplete();
    EXPECT_FALSE(sdk().IsInitialized());
    EXPECT_EQ(sdk().Activations(), 0);
    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_TRUE(Game::IsAnalysisInited());
}

TEST_F(AnalysisTest, AnSdkAlreadyInitialisedReportsTheActivationAtOnce) {
    Configure(false, false);
    // The test starts the SDK itself with empty callbacks, so an activation counted later comes
    // from the bootstrap.
    sdk().Init([] {}, [](bool) {});
    LetTheSdkComplete();
    ASSERT_TRUE(sdk().IsInitialized());
    Wake();
    // No frame has run since Wake(), so the activation cannot have waited for a new start.
    EXPECT_EQ(sdk().Activations(), 1);
    LetTheSdkComplete();
    EXPECT_EQ(sdk().Activations(), 1) << "the SDK was not started a second time";
}

TEST_F(AnalysisTest, ASecondBootstrapDestroysItselfWithoutStartingAnything) {
    Configure(false, false);
    Analysis& first = Wake();
    LetTheSdkComplete();
    Wake("Another");
    // The search by name comes a frame later, when the copy's destruction must have taken effect.
    Frames(1);
    EXPECT_EQ(scene().FindObject("Another"), nullptr);
    EXPECT_EQ(Analysis::Instance.Get(), &first);
    EXPECT_EQ(first.list.size(), 1u);
    EXPECT_EQ(sdk().Activations(), 1) << "the second copy reported nothing";
}

}  // namespace
