/*
 * Takes the social SDK through Init one frame at a time and checks when it completes, how many
 * activations it counts and what it logs. Settings come either from a JSON file read by a
 * replacement engine or straight from the test, and are in place before Init in both cases. SDK
 * state belongs to the running engine, so replacing the engine is also how a test gets a fresh
 * SDK.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/SocialSdk.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;
using services::SocialSdk;
using services::SocialSdkSettings;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SocialSdkTest : public testsupport::EngineTest {
protected:
    // Looked up on each use and not kept as a member, since a reference taken before an engine is
    // replaced would point at the old engine's SDK.
    SocialSdk& Sdk() { return SocialSdk::Instance(); }

    // Replaces the fixture's engine by one reading its content from a folder holding only `socialJson`.
    void UseSettingsFile(const std::string& socialJson) {
        resources.Write("config/social.json", socialJson);
        engine::EngineSettings settings = Settings();
        settings.resourceDirectory = resources.Path();
        // Destroys the old engine before the new one is built; assigning alone would construct the
        // second while the first still existed.
        engine.reset();
        engine = std::make_unique<engine::Engine>(settings);
    }

    // Calls Init the way the app-events reporter does: activate once the SDK says it is ready.
    void InitLikeTheReporter() {
        Sdk().Init(
            [this] {
                ++completions;
                // The completion callback also runs after a failed initialisation, so completion
                // alone doesn't mean ready: the failInit row ends with one completion and no
                // activation.
                if (Sdk().IsInitialized()) {
                    Sdk().ActivateApp();
                }
            },
            [](bool) {});
    }

    testsupport::TempFolder resources{"kalo-resources"};
    // Counts callbacks whatever the outcome. The fixture outlives each table row, so the loop sets
    // it back to 0.
    int completions = 0;
};

struct InitCase {
    const char* name;
    const char* settings;
    bool throws;
    bool initialized;
    int activations;
};

TEST_F(SocialSdkTest, InitCompletesAfterTheConfiguredFramesOrFailsTheConfiguredWay) {
    const std::vector<InitCase> cases = {
        {"success", R"({"appId": "app-1", "initFrames": 4})", false, true, 1},
        {"fails to initialise", R"({"appId": "app-1", "initFrames": 4, "failInit": true})", false, false, 0},
        {"throws", R"({"appId": "app-1", "initFrames": 4, "throwOnInit": true})", true, false, 0},
    };
    for (const InitCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        UseSettingsFile(entry.settings);
        completions = 0;
        if (entry.throws) {
            // The exception leaves Init itself, and no completion may follow in the later frames.
            EXPECT_THROW(InitLikeTheReporter(), std::runtime_error);
        } else {
            InitLikeTheReporter();
        }
        // With initFrames at 4, four frames pass without an answer and the fifth brings it.
        Frames(4);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(Sdk().IsInitialized());
        Frames(1);
        EXPECT_EQ(completions, entry.throws ? 0 : 1);
        EXPECT_EQ(Sdk().IsInitialized(), entry.initialized);
        EXPECT_EQ(Sdk().Activations(), entry.activations);
        // Ten more frames show that completion comes once and isn't repeated.
        Frames(10);
        EXPECT_EQ(completions, entry.throws ? 0 : 1);
        EXPECT_EQ(Sdk().AppId(), "app-1");
    }
}

TEST_F(SocialSdkTest, ActivationsAreCountedOnlyOnceInitialised) {
    // Even with 0 init frames the answer takes one frame, which is why a single Frames(1) after
    // Init is enough below.
    Sdk().SetSettingsForTests(SocialSdkSettings{"app-2", 0, false, false});
    Sdk().ActivateApp();
    EXPECT_EQ(Sdk().Activations(), 0);
    EXPECT_THAT(log->TextsAt(LogLevel::Warning), ElementsAre(HasSubstr("ActivateApp")));

    InitLikeTheReporter();
    Frames(1);
    Sdk().ActivateApp();
    // One activation comes from the completion callback and one from the direct call; the early
    // one, made before Init, was dropped and not saved up.
    EXPECT_EQ(Sdk().Activations(), 2);
}

TEST_F(SocialSdkTest, CommittedSettingsLoadWithoutErrorsAndCompleteInitialisation) {
    InitLikeTheReporter();
    // Uses the default frame count, so this holds only while the committed file asks for no more
    // frames than the default.
    Frames(SocialSdkSettings{}.initFrames + 1);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_FALSE(Sdk().AppId().empty());
    EXPECT_TRUE(log->TextsAt(LogLevel::Error).empty());
}

// One faulty file and a fragment of the single error expected for it. Key names are
// case-sensitive, so "appID" is unknown where "appId" is meant, and 1e999 is refused as JSON
// before its type is looked at.
struct BadSettingsCase {
    const char* name;
    const char* settings;
    const char* fault;
};

TEST_F(SocialSdkTest, BadSettingsAreReportedWithTheFileAndKeyAndTheDefaultsServe) {
    const std::vector<BadSettingsCase> cases = {
        {"malformed", R"({"appId": )", "invalid JSON"},
        {"number beyond a double", R"({"initFrames": 1e999})", "invalid JSON"},
        {"not an object", R"(["app"])", "expected an object"},
        {"wrong type", R"({"initFrames": "three"})", "/initFrames: expected an integer"},
        {"unknown key", R"({"appID": "typo"})", R"(unknown key "appID")"},
    };
    for (const BadSettingsCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        UseSettingsFile(entry.settings);
        // Leaves only messages logged from here on. The expected error still arrives, because the
        // settings are read when the SDK is used and not while the engine is built.
        log.Clear();
        InitLikeTheReporter();
        const std::vector<std::string> errors = log->TextsAt(LogLevel::Error);
        // An assertion and not an expectation, as errors[0] below needs an entry.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_THAT(errors[0], HasSubstr("config/social"));
        EXPECT_THAT(errors[0], HasSubstr(entry.fault));
        Frames(SocialSdkSettings{}.initFrames + 1);
        EXPECT_TRUE(Sdk().IsInitialized());
    }
}

TEST_F(SocialSdkTest, ACallbackThatThrowsIsLoggedAndTheSdkStaysInitialised) {
    Sdk().SetSettingsForTests(SocialSdkSettings{"app-3", 1, false, false});
    Sdk().Init([] { throw std::runtime_error("callback broke"); }, [](bool) {});
    Frames(2);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_THAT(log->TextsAt(LogLevel::Error), ElementsAre(HasSubstr("callback broke")));
}

TEST_F(SocialSdkTest, ANewEngineHasAFreshSdkAndTheOldEnginesPendingInitNeverAnswers) {
    Sdk().SetSettingsForTests(SocialSdkSettings{"app-4", 3, false, false});
    InitLikeTheReporter();
    // One of the three init frames has passed, so the answer is still pending when the engine
    // goes.
    Frames(1);
    engine.reset();

    engine = std::make_unique<engine::Engine>(Settings());
    EXPECT_FALSE(Sdk().IsInitialized());
    // Well past the three frames. The callback captures the fixture, which outlives both engines,
    // so a late answer would show up in the count.
    Frames(10);
    EXPECT_EQ(completions, 0);

    Sdk().SetSettingsForTests(SocialSdkSettings{"app-4", 3, false, false});
    InitLikeTheReporter();
    Frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Sdk().Activations(), 1);
}

}  // namespace
