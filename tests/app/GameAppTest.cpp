/*
 * Runs the whole game without a window and checks how a run starts, how it ends and what it leaves
 * behind. Some tests call RunGame and judge the exit code, the notices and the log file; others
 * build a GameApp, prepare input, a component or a signal, and then call Run, which returns the
 * number of frames completed. The log level, the signal handler and the random generator belong to
 * the process, so several tests check that a run changes or restores them as intended.
 */
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "support/TempFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class GameAppTest : public ::testing::Test {
protected:
    // The data folder is a path that does not exist yet, so each run that succeeds has also
    // created it.
    app::Options HeadlessOptions(int64_t frames) const {
        app::Options options;
        options.headless = true;
        options.frames = frames;
        options.dataDirectory = folder.Path() / "data";
        return options;
    }
    std::filesystem::path LogFile() const { return folder.Path() / "data" / "kalogame.log"; }

    const engine::DeviceProfile& desktop = engine::DeviceProfiles().front();
    testsupport::TempFolder folder;
    std::ostringstream notices;
};

// Asks the engine to quit from its third frame update.
class QuitOnThirdFrame : public engine::Component {
protected:
    void Update() override {
        // Counted in its own updates, so the request falls in the third frame when the object is
        // in the scene before the run.
        if (++m_frames == 3) {
            GetEngine().RequestQuit();
        }
    }

private:
    int m_frames = 0;
};

TEST_F(GameAppTest, HeadlessRunCreatesTheDataFolderAndLogsToItsFile) {
    app::Options options = HeadlessOptions(5);
    // Two missing levels, so creating just the last folder would not be enough.
    options.dataDirectory = folder.Path() / "nested" / "data";

    EXPECT_EQ(app::RunGame(options, notices), 0);

    const std::string log = ReadFile(options.dataDirectory / "kalogame.log");
    // KALO_VERSION must be a string literal, because the compiler joins it with the text on both
    // sides.
    EXPECT_NE(log.find("[info] kalogame " KALO_VERSION " starting: device desktop (540x1170), headless"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("[info] stopped after 5 frames (frame limit)"), std::string::npos) << log;
    EXPECT_EQ(notices.str(), "");
}

TEST_F(GameAppTest, LogLevelOptionLeavesTheLogFileAtInfoAndTheRunPutsTheLogBackAfterwards) {
    app::Options options = HeadlessOptions(2);
    options.logLevel = engine::LogLevel::Error;
    // The level before the run differs from both the option's level and the info level the file
    // needs, so each wrong way of restoring it would be noticed.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);

    EXPECT_EQ(app::RunGame(options, notices), 0);
    // A warning passes the restored level, so its absence from the file shows that the file is no
    // longer written to, not that the line was filtered out.
    engine::Log::Warning("written after the run");

    EXPECT_EQ(engine::Log::MinimumLevel(), engine::LogLevel::Warning);
    const std::string log = ReadFile(LogFile());
    EXPECT_NE(log.find("[info] stopped after 2 frames"), std::string::npos) << log;
    EXPECT_EQ(log.find("written after the run"), std::string::npos) << log;
}

TEST_F(GameAppTest, DataFolderBlockedByAFileStopsTheRunNamingTheFolder) {
    app::Options options = HeadlessOptions(1);
    options.dataDirectory = folder.Path() / "taken";
    // The stream is a temporary and closes at the end of the statement, leaving an ordinary file
    // where the folder should go.
    std::ofstream(options.dataDirectory) << "not a folder";

    EXPECT_EQ(app::RunGame(options, notices), 1);
    EXPECT_NE(notices.str().find("cannot create the data folder"), std::string::npos) << notices.str();
    EXPECT_NE(notices.str().find(options.dataDirectory.string()), std::string::npos) << notices.str();
}

TEST_F(GameAppTest, UnknownDeviceStopsTheRunNamingIt) {
    app::Options options = HeadlessOptions(1);
    options.device = "nokia-3310";

    EXPECT_EQ(app::RunGame(options, notices), 1);
    EXPECT_NE(notices.str().find("\"nokia-3310\""), std::string::npos) << notices.str();
}

TEST_F(GameAppTest, EngineGetsTheChosenDeviceAndFoldersAVirtualClockAndTheNullSoundWhenHeadless) {
    app::Options options = HeadlessOptions(30);
    options.device = "ipad";
    options.resourceDirectory = folder.Path();
    app::GameApp game(options, *engine::FindDeviceProfile("ipad"), notices);

    EXPECT_FALSE(game.HasWindow());
    EXPECT_EQ(game.Run(), 30);
    engine::Engine& engine = game.GetEngine();
    // Headless time advances by a fixed 1/60 second per frame, so 30 frames give 0.5 seconds
    // however fast the machine runs them.
    EXPECT_NEAR(engine.Time().RealTime(), 30.0 / 60.0, 1e-9);
    EXPECT_EQ(engine.GetScreen().Width(), 1620);
    EXPECT_EQ(engine.GetScreen().Height(), 2160);
    EXPECT_EQ(engine.Settings().dataDirectory, options.dataDirectory);
    EXPECT_EQ(engine.Settings().resourceDirectory, options.resourceDirectory);
    // Casting the pointer gives null for another backend type, where casting a reference would
    // throw.
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&engine.GetAudio().Backend()), nullptr);
}

TEST_F(GameAppTest, EscapeStopsTheRunAfterTheFrameThatSawIt) {
    app::GameApp game(HeadlessOptions(100), desktop, notices);
    // Both keys wait in the queue before the first frame, so Escape must be noticed even when
    // another key comes first. The frame that reads it is completed, hence a count of 1 and not 0.
    game.GetEngine().GetInput().QueueKeyDown(engine::Key::Space);
    game.GetEngine().GetInput().QueueKeyDown(engine::Key::Escape);

    EXPECT_EQ(game.Run(), 1);
    EXPECT_NE(ReadFile(LogFile()).find("stopped after 1 frames (Escape)"), std::string::npos);
}

TEST_F(GameAppTest, OtherKeysDoNotStopTheRun) {
    app::GameApp game(HeadlessOptions(10), desktop, notices);
    game.GetEngine().GetInput().QueueKeyDown(engine::Key::Space);
    game.GetEngine().GetInput().QueueKeyDown(engine::Key::Q);

    EXPECT_EQ(game.Run(), 10);
}

TEST_F(GameAppTest, GameAskingToQuitStopsTheRun) {
    app::GameApp game(HeadlessOptions(100), desktop, notices);
    // Added before Run, so the component's first update belongs to the first frame and the count
    // of 3 matches its own.
    game.GetEngine().GetScene().CreateObject("quitter").AddComponent<QuitOnThirdFrame>();

    EXPECT_EQ(game.Run(), 3);
    EXPECT_NE(ReadFile(LogFile()).find("stopped after 3 frames (quit requested)"), std::string::npos);
}

TEST_F(GameAppTest, StopSignalEndsTheRunCleanlyAndTheHandlerIsRestoredAfterwards) {
    struct sigaction before {};
    // With no new action given, this call just reads the current handler for the comparison at the
    // end.
    sigaction(SIGTERM, nullptr, &before);
    {
        app::GameApp game(HeadlessOptions(100), desktop, notices);
        // The game must exist by now, since SIGTERM's default action would end the test process.
        // The signal is handled before raise returns, so the run finds the stop request before its
        // first frame and counts 0.
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_EQ(game.Run(), 0);
        EXPECT_NE(ReadFile(LogFile()).find("stopped after 0 frames (stop signal)"), std::string::npos);
    }
    // Read after the block, because the handler is put back when the game is destroyed.
    struct sigaction current {};
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, before.sa_handler);
}

TEST_F(GameAppTest, SeedOptionSeedsTheSharedRandomGenerator) {
    app::Options options = HeadlessOptions(1);
    options.seed = 4242;
    const app::GameApp game(options, desktop, notices);
    // Drawn after construction and before any frame. It matches the first value after a fresh
    // seeding below, so start-up must apply the seed and then draw nothing further from the shared
    // generator.
    const float drawnAfterStart = engine::Random::Value();

    engine::Random::Seed(4242);
    EXPECT_EQ(drawnAfterStart, engine::Random::Value());
}

}  // namespace
