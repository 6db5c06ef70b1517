#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "app/Recording.h"
#include "app/RunReplayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/VirtualDisplay.h"
#include "platform/services/DeviceBridge.h"
#include "support/CaseName.h"

namespace {

struct ReplayCase : testsupport::NamedCase {
    bool windowed;
};

// A replay's taps land where the recording's own settings put an advertiser's address; whether drawn
// in a window or not, the replay opens nothing and says what the run would have opened.
class ReplayOpensNothingTest : public apptest::HeadlessGameTest,
                               public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayOpensNothingTest, AnAddressTheReplayWouldOpenIsOnlyLoggedEscaped) {
    std::optional<render::VirtualDisplayResult> display;
    if (GetParam().windowed) {
        display = render::VirtualDisplay::Start();
        if (!display->display) {
            GTEST_SKIP() << "no display: " << display->error;
        }
    }
    app::Options recordOptions = HeadlessOptions(30);
    recordOptions.seed = 11;
    recordOptions.recordFile = folder.Path() / "short.rec";
    std::ostringstream ignored;
    ASSERT_EQ(app::RunGame(recordOptions, ignored, ignored), 0) << ignored.str();

    std::string error;
    const std::optional<app::ReplaySource> source = app::CheckReplaySource(recordOptions.recordFile, error);
    ASSERT_TRUE(source) << error;
    app::Options options = HeadlessOptions(1);
    options.headless = !GetParam().windowed;
    options.replayFile = recordOptions.recordFile;
    ASSERT_EQ(app::PrepareReplay(source->start, options), "");
    engine::ScopedLogCapture log;
    std::ostringstream report;
    app::GameApp game(options, *engine::FindDeviceProfile(options.device), notices, report, &*source);
    ASSERT_EQ(game.StartError(), "");
    ASSERT_EQ(notices.str().find("no display"), std::string::npos) << notices.str();

    // A C1 control is no space, so the address passes as plain; the log still gets no raw control.
    EXPECT_TRUE(
        services::DeviceBridge::Instance().OpenUrl("https://ads.example.com/\xc2\x9b"
                                                   "2J"));
    EXPECT_TRUE(log->Contains("the run would have opened \"https://ads.example.com/\\u009b2J\""));
    for (const engine::LogLine& line : log->Lines()) {
        EXPECT_EQ(line.text.find("\xc2\x9b"), std::string::npos) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayOpensNothingTest,
                         ::testing::Values(ReplayCase{{"Headless"}, false}, ReplayCase{{"Windowed"}, true}),
                         testsupport::CaseName{});

}  // namespace
