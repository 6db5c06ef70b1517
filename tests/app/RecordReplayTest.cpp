/*
 * Records headless runs to a file, replays them and checks that a replay either repeats the run or
 * says where it went wrong. A recording is a text file with one JSON object a line: a header with
 * the version, then frames with their input and, on some lines, a state to check against, then an
 * end line. Tests edit or damage those lines to see a replay stop at the right frame or refuse the
 * file. Every run goes through app::RunGame, with its output kept in strings, and a replay keeps
 * its own preferences in the replay subfolder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "app/Recording.h"
#include "core/Game.h"
#include "platform/engine/PreferenceStore.h"
#include "support/ScopedEnvironment.h"

namespace {

struct Outcome {
    int exitCode;
    std::string printed;
    std::string errors;
};

// A headless autoplay recorded, then replayed, through the program's own entry point.
class RecordReplayTest : public apptest::HeadlessGameTest {
protected:
    static constexpr int kLevels = 5;

    // RunGame takes the error stream before the one for printed lines; swapping the two would
    // still compile.
    Outcome Run(const app::Options& options) {
        std::ostringstream printed;
        std::ostringstream errors;
        const int exitCode = app::RunGame(options, errors, printed);
        return {exitCode, printed.str(), errors.str()};
    }

    Outcome Record() {
        // The limit comes to 5 * 90 * 60 = 27000 frames for the five levels.
        app::Options options = HeadlessOptions(kLevels * 90 * 60);
        options.autoplay = true;
        options.levels = kLevels;
        options.seed = 4242;
        options.recordFile = recording;
        return Run(options);
    }

    Outcome Replay(const std::filesystem::path& file) {
        app::Options options = HeadlessOptions(1);
        // HeadlessOptions asks for a frame count, but a replay should last as long as its
        // recording, so the count of 1 is cleared again. Seed, autoplay and levels are not set
        // here either.
        options.frames.reset();
        options.replayFile = file;
        return Run(options);
    }

    // Takes the folder as a parameter so that it can read both the player's store and the one in
    // the replay folder.
    std::vector<engine::StoredPreference> Stored(const std::filesystem::path& dataFolder) const {
        return engine::PreferenceStore(dataFolder / engine::PreferenceStore::kFileName).Values();
    }

    const std::filesystem::path recording = folder.Path() / "run.rec";
};

// A missing key is reported as a failure and gives 0, so the test goes on. A value that is not
// stored as an integer makes std::get throw.
int StoredInt(const std::vector<engine::StoredPreference>& values, std::string_view key) {
    for (const engine::StoredPreference& value : values) {
        if (value.key == key) {
            return static_cast<int>(std::get<int64_t>(value.value));
        }
    }
    ADD_FAILURE() << key << " is not stored";
    return 0;
}

TEST_F(RecordReplayTest, ARecordedAutoplayOfFiveLevelsReplaysToTheSameLinesStoredLevelAndScore) {
    {
        // The run starts from a profile of its own, which the replay must start from too.
        engine::PreferenceStore store(folder.Path() / engine::PreferenceStore::kFileName);
        // Neither value is what a new profile would hold by chance: from level 3, five levels end
        // at 8, while a replay that began at level 1 would end at 6.
        ASSERT_TRUE(store.SetInt("LevelNum", 3));
        ASSERT_TRUE(store.SetInt("BestScore", 500));
    }
    const Outcome recorded = Record();
    ASSERT_EQ(recorded.exitCode, 0) << recorded.printed << recorded.errors;
    // The autoplay prints one line per level, so five line breaks mean five levels were played.
    ASSERT_EQ(std::count(recorded.printed.begin(), recorded.printed.end(), '\n'), kLevels)
        << recorded.printed;
    // Taken before the replay, so that the last check can show the player's store unchanged by it.
    const std::vector<engine::StoredPreference> played = Stored(folder.Path());
    EXPECT_EQ(StoredInt(played, "LevelNum"), 3 + kLevels);

    const Outcome replayed = Replay(recording);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(replayed.printed, recorded.printed);
    EXPECT_NE(replayed.errors.find("replay matched"), std::string::npos) << replayed.errors;
    const std::vector<engine::StoredPreference> again = Stored(folder.Path() / "replay");
    EXPECT_EQ(StoredInt(again, "LevelNum"), StoredInt(played, "LevelNum"));
    EXPECT_EQ(StoredInt(again, "BestScore"), StoredInt(played, "BestScore"));
    EXPECT_EQ(again, played) << "every stored value ends as it did";
    EXPECT_EQ(Stored(folder.Path()), played) << "the player's own store is never written";
}

// The recording's lines, as JSON.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // Every line must be JSON on its own; a broken one makes parse throw and ends the test.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<nlohmann::json>& lines) {
    std::ofstream out(file);
    for (const nlohmann::json& line : lines) {
        // dump without an indent keeps each object on a single line, as the format needs.
        out << line.dump() << '\n';
    }
}

TEST_F(RecordReplayTest, APointerEventMovedByOneFrameIsCaughtAtTheFirstSecondAfterIt) {
    ASSERT_EQ(Record().exitCode, 0);
    std::vector<nlohmann::json> lines = ReadLines(recording);
    // The last tap on a button (a press and a release in one frame): pressed a frame late, the button is
    // never clicked.
    size_t tapped = 0;
    // Starts at 1 to pass over the header and stops before the last line, so that lines[tapped +
    // 1] exists. Later matches overwrite earlier ones, which leaves the last tap.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const nlohmann::json& input = lines[i].value("input", nlohmann::json::array());
        for (size_t e = 0; e + 1 < input.size(); ++e) {
            if (input[e][0] == "down" && input[e + 1][0] == "up" && input[e][1] == input[e + 1][1]) {
                tapped = i;
            }
        }
    }
    // 0 means no tap was found.
    ASSERT_GT(tapped, 1u) << "the autoplay taps its way through the levels";
    nlohmann::json& input = lines[tapped]["input"];
    nlohmann::json press;
    // Takes the press out and leaves its release behind. A frame with down, up becomes one with up
    // alone, and the next frame begins with down, so the release now comes before the press.
    for (size_t e = 0; e + 1 < input.size(); ++e) {
        if (input[e][0] == "down" && input[e + 1][0] == "up") {
            press = input[e];
            input.erase(e);
        }
    }
    nlohmann::json& next = lines[tapped + 1];
    next["input"].insert(next["input"].begin(), press);
    WriteLines(folder.Path() / "edited.rec", lines);
    size_t checked = tapped;
    // Only some lines carry a state, and a replay can notice a difference only there, so the first
    // such line from the edit onwards is where it should stop.
    while (!lines[checked].contains("state")) {
        ++checked;
    }
    std::ostringstream second;
    // The message gives game time with two decimals, so 12.5 has to be looked for as 12.50.
    second << std::fixed << std::setprecision(2) << lines[checked]["state"]["time"].get<double>();

    const Outcome replayed = Replay(folder.Path() / "edited.rec");
    // Code 3 means the replay ran and differed; a recording that is refused gives 1.
    EXPECT_EQ(replayed.exitCode, 3);
    EXPECT_NE(replayed.errors.find("differs from the recording at frame " +
                                   std::to_string(lines[checked]["frame"].get<int64_t>()) + ", game time " +
                                   second.str() + " s: "),
              std::string::npos)
        << replayed.errors << "\nedited frame " << lines[tapped]["frame"];
    // Replays the unedited file too, so the failure above can only come from the moved press.
    EXPECT_EQ(Replay(recording).exitCode, 0) << "the recording as it was still replays";
}

TEST_F(RecordReplayTest, ATruncatedAGarbageAndAForeignRecordingAreRefusedNamingTheFile) {
    ASSERT_EQ(Record().exitCode, 0);
    std::ifstream in(recording, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. The file is
    // opened as binary so that the offsets used below count its real bytes.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<nlohmann::json> lines = ReadLines(recording);
    // Everything else in this copy stays valid, so the version alone must be the reason for
    // refusing it.
    lines.front()["version"] = "0.0.1";
    WriteLines(folder.Path() / "old.rec", lines);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The broken line is the one ending at the first line break from byte 1000 on. With that break
    // at 1040, bytes 0 to 1034 are kept, so the line loses its last five characters and no longer
    // parses. The garbage case gives its length of 16 because the text holds zero bytes, where a
    // plain C string would end.
    const std::vector<Case> cases = {
        {"cut mid-way", whole.substr(0, whole.size() / 2), "cut short"},
        {"cut before the end line", whole.substr(0, whole.rfind("{\"end\"")), "cut short"},
        {"a line broken",
         whole.substr(0, whole.find('\n', 1000) - 5) + "\n" + whole.substr(whole.find('\n', 1000)),
         "not a JSON object"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a kalogame recording"},
        {"empty", "", "empty"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::filesystem::path file = folder.Write(std::string(entry.name) + ".rec", entry.bytes);
        const Outcome replayed = Replay(file);
        EXPECT_EQ(replayed.exitCode, 1);
        EXPECT_NE(replayed.errors.find(file.string()), std::string::npos) << replayed.errors;
        EXPECT_NE(replayed.errors.find(entry.says), std::string::npos) << replayed.errors;
        // No level line may appear, since the file must be refused before anything is played.
        EXPECT_TRUE(replayed.printed.empty());
    }
    const Outcome old = Replay(folder.Path() / "old.rec");
    EXPECT_EQ(old.exitCode, 1);
    EXPECT_NE(old.errors.find("recorded by kalogame 0.0.1; this is kalogame " KALO_VERSION),
              std::string::npos)
        << old.errors;
}

TEST_F(RecordReplayTest, AReplayWithNoDisplayRunsHeadlessWithoutAnAutopilotOfItsOwn) {
    // 4 * 60 = 240 frames give the four state checks expected at the end, one for every 60 frames.
    // Autoplay is left off, so neither run should print a level line.
    app::Options options = HeadlessOptions(4 * 60);
    options.seed = 5;
    options.recordFile = recording;
    ASSERT_EQ(Run(options).exitCode, 0);
    // SDL takes its video driver from this variable, and no driver has this name, so opening a
    // display fails. It is set only after the recording has been made.
    const testsupport::ScopedEnvironment noVideo{"SDL_VIDEODRIVER", "kalo-no-such-driver"};
    app::Options replay = HeadlessOptions(1);
    replay.frames.reset();
    // Asks for a window on purpose, so that the run has to fall back to headless by itself.
    replay.headless = false;
    replay.replayFile = recording;
    const Outcome replayed = Run(replay);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_TRUE(replayed.printed.empty()) << "no autopilot played: " << replayed.printed;
    EXPECT_NE(replayed.errors.find("running headless\n"), std::string::npos) << replayed.errors;
    EXPECT_NE(replayed.errors.find("replay matched 4 state checks"), std::string::npos) << replayed.errors;
}

TEST_F(RecordReplayTest, ARecordingThatCannotBeWrittenStopsTheRunNamingTheFile) {
    app::Options options = HeadlessOptions(10);
    // The parent folder does not exist, so the file cannot be created.
    options.recordFile = folder.Path() / "no-such-folder" / "run.rec";
    const Outcome run = Run(options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cannot write the recording " + options.recordFile.string()), std::string::npos)
        << run.errors;
}

}  // namespace
