/*
 * Writes a sample recording to text, reads it back, and then damages that text in many ways to
 * check that the reader refuses each one with a message naming the line. Most cases go through one
 * path: Sample is turned into text by Written, cut up by SampleLines, altered by With and parsed
 * by Read, all in memory. The later tests use real folders: they prepare a replay from the
 * sample's start and check which files it writes, leaves alone or refuses to touch. Sample is
 * shared by nearly everything here, so a changed value also changes the texts that the cases
 * search for.
 */
#include "app/Recording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ConfigPaths.h"
#include "app/Options.h"
#include "app/RunReplayer.h"
#include "platform/engine/JsonLines.h"
#include "platform/engine/PreferenceStore.h"
#include "support/TempFolder.h"

namespace {

using Kind = engine::InputEvent::Kind;

// Covers what the format must carry: a whole number, a text and a fraction among the preferences,
// documents both present and null, a frame with neither input nor state, and a frame with every
// kind of event used here. The cases below look for these values as written, for example
// "levels":3, so the two must be changed together.
app::Recording Sample() {
    app::Recording recording;
    recording.start = {
        .version = "9.9.9",
        .seed = 4242,
        .device = "ipad",
        .country = "DE",
        .startWallTime = 1798170475290284286,
        .autoplay = true,
        .levels = 3,
        .declineOffers = true,
        .preferences = {{"LevelNum", int64_t{46}}, {"UserName", std::string("Guest7")}, {"Volume", 0.75}},
        .documents = {{"user tuning", R"({"ads":"0"})"},
                      {"tuning", std::nullopt},
                      {"user remote config", std::nullopt},
                      {"remote config", R"({"order":"a1,f1"})"},
                      {"user ad networks", std::nullopt},
                      {"ad networks", std::nullopt}}};
    // The values are picked to show lost precision. 1.0 / 60.0 is written as 0.016666666666666666,
    // 3.4e38f is close to the largest float, and the hash is 18364758544493064720, which is above
    // the largest signed 64-bit number and so survives only as an unsigned one.
    recording.frames = {
        {.clock = 1.0 / 60.0, .input = {}, .state = std::nullopt},
        {.clock = 0.0371,
         .input = {{Kind::Down, {270.5f, 585.25f}},
                   {Kind::Move, {1.0e-7f, 3.4e38f}},
                   {Kind::Up, {0.0f, 0.0f}},
                   {Kind::Key, {}, engine::Key::Escape},
                   {Kind::Pause},
                   {Kind::Resume}},
         .state = app::RunState{.gameTime = 1.0166666666666666,
                                .holeX = -2420,
                                .holeZ = 137,
                                .score = 30,
                                .level = 46,
                                .cubes = 6,
                                .hash = 0xfedcba9876543210ull}},
    };
    return recording;
}

// Calls the writer in the order the format needs: the start line, the frames in sequence, then the
// end line, which carries the frame count.
std::string Written(const app::Recording& recording) {
    std::ostringstream out;
    app::RecordingWriter writer(out);
    writer.WriteStart(recording.start);
    for (const app::RecordedFrame& frame : recording.frames) {
        writer.WriteFrame(frame);
    }
    writer.WriteEnd();
    return out.str();
}

// Parses from memory; "run.rec" is only the name that the error messages begin with, and no such
// file is opened.
app::RecordingLoad Read(const std::string& text) {
    std::istringstream in(text);
    return app::ReadRecording(in, "run.rec");
}

TEST(RecordingTest, WhatIsWrittenReadsBackExactly) {
    const app::RecordingLoad load = Read(Written(Sample()));
    ASSERT_TRUE(load.recording) << load.error;
    EXPECT_EQ(*load.recording, Sample());
}

std::vector<std::string> SampleLines() {
    std::vector<std::string> lines;
    std::istringstream split(Written(Sample()));
    for (std::string line; std::getline(split, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The sample's lines, with the first `from` in line `index` made `to`.
std::string With(size_t index, const std::string& from, const std::string& to) {
    std::vector<std::string> lines = SampleLines();
    const size_t at = lines.at(index).find(from);
    // If the text is not found, this names it, and the replace below then throws on the impossible
    // position, so no case can go on with an undamaged recording.
    EXPECT_NE(at, std::string::npos) << from << " is not in line " << index;
    lines[index].replace(at, from.size(), to);
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(RecordingTest, AFaultyLineIsRefusedNamingTheFileTheLineAndTheField) {
    const std::string whole = Written(Sample());
    const std::vector<std::string> lines = SampleLines();
    const auto with = With;
    struct Case {
        std::string text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {with(0, "\"formatVersion\":1", "\"formatVersion\":2"),
         "run.rec line 1: recording format 2, this program reads format 1"},
        {with(0, "\"format\":\"kalogame-recording\"", "\"format\":\"other\""),
         "run.rec line 1: not a kalogame recording"},
        {with(0, "\"seed\":4242", "\"seed\":\"4242\""),
         "run.rec line 1: \"seed\" has the wrong type: \"4242\""},
        {with(0, "\"user tuning\"", "\"user tunes\""), "run.rec line 1: \"user tuning\" is missing"},
        {with(1, "\"clock\"", "\"clack\""), "run.rec line 2: \"clock\" is missing"},
        {with(2, "\"frame\":2", "\"frame\":3"), "run.rec line 3: frame 3 where frame 2 was expected"},
        {with(2, "[\"pause\"]", "[\"pause\",1]"), "run.rec line 3: event [\"pause\",1] takes no values"},
        {with(2, "[\"resume\"]", "[\"jump\"]"), "run.rec line 3: unknown input event \"jump\""},
        {with(2, "[\"key\",38]", "[\"key\",99]"),
         "run.rec line 3: key event [\"key\",99] does not name a key"},
        {with(2, "\"cubes\":6", "\"cubes\":[]"), "run.rec line 3: \"cubes\" has the wrong type: []"},
        {with(3, "\"end\":2", "\"end\":5"), "run.rec line 4: the end line counts 5 frames, the file holds 2"},
        {whole + lines[1] + "\n", "run.rec line 5: more follows the end line"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.error);
        const app::RecordingLoad load = Read(entry.text);
        EXPECT_FALSE(load.recording);
        // The whole message must match here, while the hostile cases below look only for a part of
        // it.
        EXPECT_EQ(load.error, entry.error);
    }
}

// Nested(3) is "[[[]]]", which is well-formed JSON, so only its depth can be the reason for a
// refusal.
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Recordings made to hurt the reader: each is refused, with the line and what is wrong with it, and
// none crashes it or makes it take more than a line's worth of memory.
TEST(RecordingTest, AHostileRecordingIsRefusedSayingWhy) {
    // Brackets on both sides make 140000 bytes, far below the line limit of 16777216, so these
    // cases reach the depth limit and not the length limit.
    constexpr size_t kDeep = 70000;
    const std::string start = SampleLines()[0];
    // One byte over the limit by itself, so any line that holds it is too long even when its JSON
    // is otherwise well formed.
    const std::string tooLong(engine::kMaxJsonLineBytes + 1, ' ');
    struct Case {
        std::string text;
        const char* error;
    };
    // Many numbers are picked because a narrowing conversion would turn them into valid ones. Key
    // 4294967334 is 2^32 + 38 and would become 38, the sample's own key; frame
    // 18446744073709551617 is 2^64 + 1 and would become 1, the frame expected there. 1e39 fits a
    // double but not a float, and 1e400 fits neither, so the JSON parser refuses it first. Texts
    // with a NUL byte are built with an explicit length, since a plain literal would end at that
    // byte.
    const std::vector<Case> cases = {
        // Nesting, wherever it sits.
        {Nested(kDeep),
         "run.rec line 1: not a kalogame recording (invalid JSON: nested deeper than 64 levels)"},
        {With(0, "\"preferences\":[", "\"preferences\":[" + Nested(kDeep) + ","),
         "run.rec line 1: not a kalogame recording (invalid JSON: nested deeper than 64"},
        {With(1, "{", "{\"input\":" + Nested(kDeep) + ","),
         "run.rec line 2: not a JSON object (invalid JSON: nested"},
        {With(2, "\"state\":{", "\"state\":{\"deep\":" + Nested(kDeep) + ","),
         "run.rec line 3: not a JSON object (invalid JSON: nested"},
        {With(3, "{", "{\"deep\":" + Nested(kDeep) + ","),
         "run.rec line 4: not a JSON object (invalid JSON: nested"},
        // Lines without an end.
        {std::string(engine::kMaxJsonLineBytes + 10, '\0'),
         "run.rec line 1: not a kalogame recording: the line is longer than 16777216 bytes"},
        {start + "\n{\"frame\":1,\"clock\":0.1,\"pad\":\"" + tooLong + "\"}\n",
         "run.rec line 2: not a JSON object: the line is longer than 16777216 bytes"},
        // Numbers that do not fit where they are read.
        {With(0, "\"formatVersion\":1", "\"formatVersion\":1e10"),
         "run.rec line 1: \"formatVersion\" is 10000000000.0, not a whole number from -2147483648 to "
         "2147483647"},
        {With(0, "\"formatVersion\":1", "\"formatVersion\":1.5"),
         "run.rec line 1: \"formatVersion\" is 1.5, not a whole"},
        {With(0, "\"startWallTime\":1798170475290284286", "\"startWallTime\":9223372036854775807"),
         "run.rec line 1: \"startWallTime\" is 9223372036854775807, not a whole number from 0 to "
         "7258118400000000000"},
        {With(0, "\"startWallTime\":1798170475290284286", "\"startWallTime\":-9223372036854775808"),
         "run.rec line 1: \"startWallTime\" is -9223372036854775808, not a whole number"},
        {With(0, "\"startWallTime\":1798170475290284286", "\"startWallTime\":18446744073709551615"),
         "run.rec line 1: \"startWallTime\" is 18446744073709551615, not a whole number"},
        {With(0, "\"levels\":3", "\"levels\":0"),
         "run.rec line 1: \"levels\" is 0, not a whole number from 1 to"},
        {With(0, "\"levels\":3", "\"levels\":-5"),
         "run.rec line 1: \"levels\" is -5, not a whole number from 1"},
        {With(0, "\"levels\":3", "\"levels\":2147483648"),
         "run.rec line 1: \"levels\" is 2147483648, not a whole"},
        {With(0, "\"seed\":4242", "\"seed\":4294967296"),
         "run.rec line 1: \"seed\" is 4294967296, not a whole"},
        {With(0, "\"seed\":4242", "\"seed\":-1"), "run.rec line 1: \"seed\" is -1, not a whole number"},
        {With(0, "46]", "9223372036854775808]"),
         "run.rec line 1: preference [\"LevelNum\",9223372036854775808] is"},
        {With(0, "0.75]", "1e39]"), "run.rec line 1: preference [\"Volume\",1e+39] is 1e+39, not a number"},
        {With(1, "\"frame\":1", "\"frame\":18446744073709551617"),
         "run.rec line 2: \"frame\" is 1.8446744073709552e+19"},
        {With(1, "\"frame\":1", "\"frame\":1.0"), "run.rec line 2: \"frame\" is 1.0, not a whole number"},
        {With(1, "\"clock\":", "\"clock\":-"),
         "run.rec line 2: \"clock\" is -0.016666666666666666, not a number from 0.0"},
        {With(1, "\"clock\":0.016666666666666666", "\"clock\":1e300"),
         "run.rec line 2: \"clock\" is 1e+300, not a"},
        {With(1, "\"clock\":0.016666666666666666", "\"clock\":1e400"),
         "run.rec line 2: not a JSON object (invalid JSON"},
        {With(2, "[\"key\",38]", "[\"key\",4294967334]"),
         "run.rec line 3: key event [\"key\",4294967334] does not name a key"},
        {With(2, "[\"down\",270.5,", "[\"down\",1e39,"),
         "run.rec line 3: pointer event [\"down\",1e+39,585.25] is"},
        {With(2, "\"score\":30", "\"score\":1e10"),
         "run.rec line 3: \"score\" is 10000000000.0, not a whole"},
        {With(2, "\"hash\":18364758544493064720", "\"hash\":-1"),
         "run.rec line 3: \"hash\" is -1, not a whole"},
        {With(2, "[-2420,137]", "[-2420.5,137]"),
         "run.rec line 3: \"hole\" x is -2420.5, not a whole number"},
        {With(2, "\"time\":1.0166666666666666", "\"time\":-1"),
         "run.rec line 3: \"time\" is -1, not a number"},
        {With(3, "\"end\":2", "\"end\":1e19"), "run.rec line 4: \"end\" is 1e+19, not a whole number"},
        // Keys and bytes the format does not have.
        {With(1, "\"clock\"", "\"ynput\":[[\"pause\"]],\"clock\""),
         "run.rec line 2: the frame has an unknown key \"ynput\""},
        {With(2, "\"cubes\"", "\"cubse\":1,\"cubes\""),
         "run.rec line 3: \"state\" has an unknown key \"cubse\""},
        {With(0, "\"seed\"", "\"sede\":1,\"seed\""),
         "run.rec line 1: the start line has an unknown key \"sede\""},
        {With(0, "\"documents\":{", "\"documents\":{\"notes\":null,"),
         "run.rec line 1: \"documents\" has an unknown key \"notes\""},
        {With(3, "\"end\":2", "\"end\":2,\"more\":0"),
         "run.rec line 4: the end line has an unknown key \"more\""},
        {With(0, "\"seed\":4242", "\"seed\":\"\xff\""),
         "run.rec line 1: not a kalogame recording (invalid JSON: [json.exception.parse_error.101]"},
        {start + std::string("\0garbage", 8) + "\n",
         "run.rec line 1: not a kalogame recording: a NUL byte at column"},
        {With(1, "}", std::string("}\0{", 3)), "run.rec line 2: not a JSON object: a NUL byte at column"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.error);
        const app::RecordingLoad load = Read(entry.text);
        EXPECT_FALSE(load.recording);
        // Several expected texts stop early, for instance before a column number or the parser's
        // own wording, so a part of the message is enough.
        EXPECT_NE(load.error.find(entry.error), std::string::npos) << load.error;
    }
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty text, so the absence of a
// file has to be checked with exists instead.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RecordingTest, ARecordingInAPipeIsRefusedBeforeAnythingWaitsOnIt) {
    const testsupport::TempFolder folder("kalo-replay-pipe");
    const std::filesystem::path pipe = folder.Path() / "run.rec";
    // Opening a pipe for reading normally blocks until a writer opens it. Nothing ever writes to
    // this one, so a check that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(app::CheckReplaySource(pipe, error));
    EXPECT_NE(error.find("it is a pipe"), std::string::npos) << error;
    EXPECT_NE(error.find(pipe.filename().string()), std::string::npos) << error;
}

TEST(RecordingTest, AReplayStartsInAFolderOfItsOwnFromTheRecordedProfileAndFiles) {
    const testsupport::TempFolder data;
    // This store lies directly in the data folder and the replay's goes into the "replay" folder
    // below it, so both can have the same file name. The comparisons further down show that
    // neither this file nor the left-over one has changed.
    data.Write(engine::PreferenceStore::kFileName, "the player's own store");
    data.Write("replay/left-over", "not the replay's");
    app::Options options;
    options.dataDirectory = data.Path();
    // A path from the command line must not leak into the replay. The sample has null for
    // "tuning", so this one has to be empty afterwards.
    options.tuningFile = "/elsewhere/tuning.json";
    // An empty text means success. The options are changed in place, and the checks below read the
    // new folders and files from them.
    ASSERT_EQ(app::PrepareReplay(Sample().start, options), "");

    const std::filesystem::path folder = data.Path() / "replay";
    EXPECT_EQ(options.dataDirectory, folder);
    EXPECT_EQ(FileText(folder / "left-over"), "not the replay's");
    EXPECT_EQ(FileText(data.Path() / engine::PreferenceStore::kFileName), "the player's own store");
    // Opens the store again from disk, so this checks what was saved and not what was held in
    // memory.
    EXPECT_EQ(engine::PreferenceStore(folder / engine::PreferenceStore::kFileName).Values(),
              Sample().start.preferences);
    // A recorded "user" document is written to its default place under the config folder, while a
    // null one, like the user remote config checked next, leaves no file there.
    EXPECT_EQ(FileText(app::DefaultTuningOverride(options.configDirectory)), R"({"ads":"0"})");
    EXPECT_FALSE(std::filesystem::exists(app::DefaultRemoteConfigFile(options.configDirectory)));
    EXPECT_TRUE(options.tuningFile.empty()) << "the run had no --tuning file";
    // The documents without "user" in their name are reached through a path in the options: a
    // recorded text gets a file, and a null one, like the ad networks below, leaves the path
    // empty.
    EXPECT_EQ(FileText(options.remoteConfigFile), R"({"order":"a1,f1"})");
    EXPECT_TRUE(options.adNetworksFile.empty());
    EXPECT_EQ(options.seed, 4242u);
    EXPECT_EQ(options.device, "ipad");
    EXPECT_EQ(options.country, "DE");
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.levels, 3);
    EXPECT_TRUE(options.declineOffers);
}

// The files of the player's own in a replay folder, and whether a replay may run there.
struct ReplayFolderCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path under the data folder, content
    // Holds for the first replay and for the one after it.
    bool replays;
};

class ReplayFolderTest : public ::testing::TestWithParam<ReplayFolderCase> {
protected:
    // Starts from new options each time, because PrepareReplay moves the data directory to the
    // "replay" folder; reusing them would make the next call start from there. Returns the fault,
    // or an empty text on success.
    std::string Replay() {
        app::Options options;
        options.dataDirectory = data.Path();
        return app::PrepareReplay(Sample().start, options);
    }

    // Lives as long as one test, so a second Replay meets the files that the first one left.
    testsupport::TempFolder data;
};

TEST_P(ReplayFolderTest, AReplayRemovesOnlyWhatAReplayWroteAndNeverAFileOfThePlayers) {
    for (const auto& [path, content] : GetParam().files) {
        data.Write(path, content);
    }
    // The second round is the harder one: the folder now holds the first replay's own files, which
    // have to be replaced without a complaint, while a player's file must still lead to a refusal.
    for (int replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE(replay);
        const std::string fault = Replay();
        if (GetParam().replays) {
            EXPECT_EQ(fault, "");
            EXPECT_EQ(
                engine::PreferenceStore(data.Path() / "replay" / engine::PreferenceStore::kFileName).Values(),
                Sample().start.preferences)
                << "a fresh store each time";
        } else {
            EXPECT_NE(fault.find((data.Path() / "replay").string()), std::string::npos) << fault;
            EXPECT_NE(fault.find("which no replay wrote"), std::string::npos) << fault;
        }
        // Checked after each round and for both outcomes, since a refused replay must not have
        // altered anything either.
        for (const auto& [path, content] : GetParam().files) {
            EXPECT_EQ(FileText(data.Path() / path), content) << path;
        }
    }
}

// What decides is whether a player's file has a name that the replay or the game would write.
// "replay/user-config/own.json" may stay beside the replay's files, but
// "replay/user-config/tuning.json" is where the recorded user tuning would go, so that replay is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Folders, ReplayFolderTest,
    ::testing::Values(
        ReplayFolderCase{"NoReplayFolderYet", {{"prefs.db", "the player's own store"}}, true},
        ReplayFolderCase{"OtherFilesOfThePlayers",
                         {{"replay/holiday.jpg", "photo"},
                          {"replay/notes/todo.txt", "milk"},
                          {"replay/user-config/own.json", "{}"},
                          {"replay/.hidden", "x"}},
                         true},
        ReplayFolderCase{
            "APlayersStoreWhereTheReplaysGoes", {{"replay/prefs.db", "the player's store"}}, false},
        ReplayFolderCase{"APlayersLogWhereTheGamesGoes", {{"replay/kalogame.log", "my log"}}, false},
        ReplayFolderCase{"APlayersTuningWhereTheReplaysGoes",
                         {{"replay/user-config/tuning.json", R"({"mine":"1"})"}},
                         false}),
    [](const ::testing::TestParamInfo<ReplayFolderCase>& c) { return std::string(c.param.name); });

// Uses the fixture without a parameter, so GetParam must not be called here.
TEST_F(ReplayFolderTest, ANotedNameThatIsNoLongerAPlainFileIsLeftAndRefused) {
    // This replay succeeds in an empty folder, so the refusal below can only come from what is
    // changed in between.
    ASSERT_EQ(Replay(), "");
    const std::filesystem::path log = data.Path() / "replay" / "kalogame.log";
    std::filesystem::remove(log);
    data.Write("elsewhere.txt", "the player's");
    // Anything written through this link would end up in the player's file, although the name in
    // the replay folder is one that the game uses.
    std::filesystem::create_symlink(data.Path() / "elsewhere.txt", log);
    EXPECT_NE(Replay(), "");
    // Looks at the link itself and does not follow it; the next check reads the file it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(log));
    EXPECT_EQ(FileText(data.Path() / "elsewhere.txt"), "the player's");
}

}  // namespace
