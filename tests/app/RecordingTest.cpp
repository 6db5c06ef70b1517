#include "app/Recording.h"

#include <gtest/gtest.h>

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
#include "platform/engine/PreferenceStore.h"
#include "support/TempFolder.h"

namespace {

using Kind = engine::InputEvent::Kind;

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

app::RecordingLoad Read(const std::string& text) {
    std::istringstream in(text);
    return app::ReadRecording(in, "run.rec");
}

TEST(RecordingTest, WhatIsWrittenReadsBackExactly) {
    const app::RecordingLoad load = Read(Written(Sample()));
    ASSERT_TRUE(load.recording) << load.error;
    EXPECT_EQ(*load.recording, Sample());
}

TEST(RecordingTest, AFaultyLineIsRefusedNamingTheFileTheLineAndTheField) {
    const std::string whole = Written(Sample());
    std::vector<std::string> lines;
    std::istringstream split(whole);
    for (std::string line; std::getline(split, line);) {
        lines.push_back(line);
    }
    const auto with = [&](size_t index, const std::string& from, const std::string& to) {
        std::vector<std::string> edited = lines;
        edited[index].replace(edited[index].find(from), from.size(), to);
        std::string text;
        for (const std::string& line : edited) {
            text += line + "\n";
        }
        return text;
    };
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
        EXPECT_EQ(load.error, entry.error);
    }
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RecordingTest, AReplayStartsInAFolderOfItsOwnFromTheRecordedProfileAndFiles) {
    const testsupport::TempFolder data;
    data.Write(engine::PreferenceStore::kFileName, "the player's own store");
    data.Write("replay/left-over", "not the replay's");
    app::Options options;
    options.dataDirectory = data.Path();
    options.tuningFile = "/elsewhere/tuning.json";
    ASSERT_EQ(app::PrepareReplay(Sample(), options), "");

    const std::filesystem::path folder = data.Path() / "replay";
    EXPECT_EQ(options.dataDirectory, folder);
    EXPECT_EQ(FileText(folder / "left-over"), "not the replay's");
    EXPECT_EQ(FileText(data.Path() / engine::PreferenceStore::kFileName), "the player's own store");
    EXPECT_EQ(engine::PreferenceStore(folder / engine::PreferenceStore::kFileName).Values(),
              Sample().start.preferences);
    EXPECT_EQ(FileText(app::DefaultTuningOverride(options.configDirectory)), R"({"ads":"0"})");
    EXPECT_FALSE(std::filesystem::exists(app::DefaultRemoteConfigFile(options.configDirectory)));
    EXPECT_TRUE(options.tuningFile.empty()) << "the run had no --tuning file";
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
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path under the data folder, content
    bool replays;
};

class ReplayFolderTest : public ::testing::TestWithParam<ReplayFolderCase> {
protected:
    std::string Replay() {
        app::Options options;
        options.dataDirectory = data.Path();
        return app::PrepareReplay(Sample(), options);
    }

    testsupport::TempFolder data;
};

TEST_P(ReplayFolderTest, AReplayRemovesOnlyWhatAReplayWroteAndNeverAFileOfThePlayers) {
    for (const auto& [path, content] : GetParam().files) {
        data.Write(path, content);
    }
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
        for (const auto& [path, content] : GetParam().files) {
            EXPECT_EQ(FileText(data.Path() / path), content) << path;
        }
    }
}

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

TEST_F(ReplayFolderTest, ANotedNameThatIsNoLongerAPlainFileIsLeftAndRefused) {
    ASSERT_EQ(Replay(), "");
    const std::filesystem::path log = data.Path() / "replay" / "kalogame.log";
    std::filesystem::remove(log);
    data.Write("elsewhere.txt", "the player's");
    std::filesystem::create_symlink(data.Path() / "elsewhere.txt", log);
    EXPECT_NE(Replay(), "");
    EXPECT_TRUE(std::filesystem::is_symlink(log));
    EXPECT_EQ(FileText(data.Path() / "elsewhere.txt"), "the player's");
}

}  // namespace
