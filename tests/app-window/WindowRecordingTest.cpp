/*
 * Plays a seeded run of three levels by autopilot in a window on a virtual display and records it,
 * then replays the recording headless and compares what the two runs print. In between it reads
 * the recording line by line, to see how the clock moved and how many states were written. That
 * count must come back in the replay's own message, so a replay that skips checks fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "core/Game.h"
#include "platform/render/VirtualDisplay.h"

namespace {

class WindowRecordingTest : public apptest::HeadlessGameTest {
protected:
    int Run(const app::Options& options, std::string& printed, std::string& errors) {
        std::ostringstream out;
        std::ostringstream err;
        // The error stream goes in before the output stream; swapped, the printed results would be
        // searched for error messages.
        const int exitCode = app::RunGame(options, err, out);
        printed = out.str();
        errors = err.str();
        return exitCode;
    }
};

// What makes the windowed and the headless game the same game: a run in the window, on the machine's
// clock, replays headless to every recorded state.
TEST_F(WindowRecordingTest, AWindowedAutoplayOfThreeLevelsReplaysHeadlessWithEveryStateMatching) {
    const render::VirtualDisplayResult display = render::VirtualDisplay::Start();
    if (!display.display) {
        GTEST_SKIP() << "no display: " << display.error;
    }
    const std::filesystem::path recording = folder.Path() / "window.rec";
    app::Options options = HeadlessOptions(3 * 90 * 60);
    options.headless = false;
    options.autoplay = true;
    options.levels = 3;
    options.seed = 7;
    options.recordFile = recording;
    std::string played;
    std::string errors;
    ASSERT_EQ(Run(options, played, errors), 0) << played << errors;
    ASSERT_EQ(errors.find("no display"), std::string::npos) << errors;

    std::ifstream in(recording);
    std::set<double> steps;
    int states = 0;
    double last = 0.0;
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line.contains("clock")) {
            // Clocks of 0.5, 0.75 and 1.25 give steps of 0.5, 0.25 and 0.5, which the set keeps as
            // two values.
            steps.insert(line["clock"].get<double>() - last);
            last = line["clock"].get<double>();
        }
        states += line.contains("state") ? 1 : 0;
    }
    EXPECT_GT(steps.size(), 1u) << "the window's frames ran on the machine's clock, not the virtual one";
    // Without recorded states a replay would have nothing to disagree with, and its match would
    // prove nothing.
    ASSERT_GT(states, 3);

    app::Options replay = HeadlessOptions(1);
    // HeadlessOptions has set a limit of one frame, which must not cut the replay short.
    replay.frames.reset();
    replay.replayFile = recording;
    std::string replayed;
    EXPECT_EQ(Run(replay, replayed, errors), 0) << errors;
    EXPECT_EQ(replayed, played);
    EXPECT_NE(errors.find("replay matched " + std::to_string(states) + " state checks"), std::string::npos)
        << errors;
}

}  // namespace
