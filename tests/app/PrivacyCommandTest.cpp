/*
 * Runs the privacy export and delete commands through the program's main function and checks exit
 * codes, output and the files left behind. SetUp fills a temporary data folder with preferences,
 * logs and replay files, plus files that are not the game's to remove. Export must give all of the
 * player's data as one JSON document, and delete must remove that data and leave the rest. Refused
 * commands must name what is wrong and leave the preference file in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ParseArguments.h"
#include "app/ReplayFolder.h"
#include "platform/engine/PreferenceStore.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct CommandOutput {
    int exitCode;
    std::string printed;
    std::string errors;
};

// Both streams are captured before main runs, so errors about the arguments are caught too.
// GoogleTest allows one capture of a stream at a time, so calls must not be nested.
CommandOutput RunCommand(const std::vector<std::string>& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int exitCode = apptest::RunMain(args);
    std::string printed = testing::internal::GetCapturedStdout();
    return {exitCode, std::move(printed), testing::internal::GetCapturedStderr()};
}

// A data folder as a player's device holds it, with files of the player's own next to the game's.
class PrivacyCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // The inner block closes the store before a command opens the same file.
            engine::PreferenceStore store(Data() / engine::PreferenceStore::kFileName);
            store.SetInt("CurrentLevel", 4);
            store.SetString("PlayerName", "Guest 12");
            store.SetString("ConsentChoice", "accepted");
            store.SetString("ConsentTime", "2027-01-04T10:00:00Z");
            store.SetInt("ConsentPanelVersion", 1);
            // Read as a number it cannot be, so that it is kept in the unreadable table.
            store.SetString("Coins", "lots");
            // This read is what moves the value: "lots" is no number, so the export lists it under
            // unreadable_preferences with read_as "int".
            store.GetInt("Coins");
        }
        folder.Write("analytics.jsonl", R"({"event":"level_start","level":1})"
                                        "\n");
        // The second line is deliberately not JSON; the export must still carry it, as a plain
        // string.
        folder.Write("event-log.jsonl", "{\"id\":\"launch\"}\nnot json\n");
        folder.Write("mediation-trace.jsonl", R"({"walk":1})"
                                              "\n");
        const app::ReplayFolder replay(Data());
        // Prepare reports its error as text, so an empty string means success.
        ASSERT_EQ(replay.Prepare(), "");
        folder.Write("replay/analytics.jsonl", R"({"event":"replayed"})"
                                               "\n");
        folder.Write("replay/user-config/tuning.json", "{}");
        // These lie beside the game's files at each level, in the data folder, in replay and in
        // replay/user-config, so deleting a whole folder would be noticed.
        for (const char* name : kForeign) {
            folder.Write(name, "the player's own");
        }
    }
    const fs::path& Data() const { return folder.Path(); }
    // Parses all of stdout, so any text printed besides the document makes the parse throw and the
    // test fail.
    nlohmann::json Export() const {
        const CommandOutput output = RunCommand({"privacy", "export", "--data-dir", Data().string()});
        EXPECT_EQ(output.exitCode, 0) << output.errors;
        return nlohmann::json::parse(output.printed);
    }

    // Not the game's, or not the player's data: never removed.
    static constexpr const char* kForeign[] = {"notes.txt", "kalogame.log", "replay/mine.txt",
                                               "replay/user-config/other.json"};
    // GoogleTest builds a new fixture for each test, so what one test deletes is back for the
    // next.
    testsupport::TempFolder folder{"kalo-privacy"};
};

TEST_F(PrivacyCommandTest, ExportGivesEverythingStoredAndAfterDeleteNothing) {
    const nlohmann::json before = Export();
    const struct {
        const char* pointer;
        nlohmann::json value;
    } present[] = {
        {"/profile/preferences/CurrentLevel", 4},
        {"/profile/preferences/PlayerName", "Guest 12"},
        {"/profile/preferences/ConsentChoice", "accepted"},
        {"/profile/unreadable_preferences/0/key", "Coins"},
        {"/profile/unreadable_preferences/0/value", "lots"},
        {"/profile/unreadable_preferences/0/read_as", "int"},
        {"/consent/ConsentChoice", "accepted"},
        {"/consent/ConsentTime", "2027-01-04T10:00:00Z"},
        {"/consent/ConsentPanelVersion", 1},
        {"/logs/analytics.jsonl/0/event", "level_start"},
        {"/logs/event-log.jsonl/0/id", "launch"},
        {"/logs/event-log.jsonl/1", "not json"},
        {"/logs/mediation-trace.jsonl/0/walk", 1},
    };
    for (const auto& each : present) {
        SCOPED_TRACE(each.pointer);
        // A JSON pointer walks the document, with numbers as array indexes:
        // /logs/event-log.jsonl/1 is the second line of that log. A path that is absent gives
        // null, which fails the comparison under its own trace instead of throwing.
        EXPECT_EQ(before.value(nlohmann::json::json_pointer(each.pointer), nlohmann::json()), each.value);
    }

    const CommandOutput deleted = RunCommand({"privacy", "delete", "--data-dir", Data().string()});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.errors;
    for (const fs::path& gone :
         {fs::path("prefs.db"), fs::path("analytics.jsonl"), fs::path("event-log.jsonl"),
          fs::path("mediation-trace.jsonl"), fs::path("replay/analytics.jsonl"),
          fs::path("replay/user-config/tuning.json")}) {
        SCOPED_TRACE(gone.string());
        EXPECT_FALSE(fs::exists(Data() / gone));
        // Being gone is not enough: each removed file must also be reported with its full path.
        EXPECT_THAT(deleted.printed, HasSubstr("removed " + (Data() / gone).string()));
    }
    for (const char* name : kForeign) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::exists(Data() / name));
        // Searches the whole output, so a file that stays must not be mentioned at all.
        EXPECT_THAT(deleted.printed, Not(HasSubstr(name)));
    }

    // An empty export keeps its shape: every section and log name is there, holding an empty
    // object or array. Comparing the whole document also catches any value left over from before.
    const nlohmann::json empty = {
        {"profile",
         {{"preferences", nlohmann::json::object()}, {"unreadable_preferences", nlohmann::json::array()}}},
        {"consent", nlohmann::json::object()},
        {"logs",
         {{"analytics.jsonl", nlohmann::json::array()},
          {"event-log.jsonl", nlohmann::json::array()},
          {"mediation-trace.jsonl", nlohmann::json::array()}}}};
    EXPECT_EQ(Export(), empty);
    // Exporting made no profile of its own.
    EXPECT_FALSE(fs::exists(Data() / engine::PreferenceStore::kFileName));
    // A second delete finds nothing to do, although the foreign files are still in the folder.
    EXPECT_THAT(RunCommand({"privacy", "delete", "--data-dir", Data().string()}).printed,
                HasSubstr("no player data"));
}

TEST_F(PrivacyCommandTest, OutWritesTheDocumentThatStdoutWouldGet) {
    const fs::path out = Data() / "export.json";
    const CommandOutput written =
        RunCommand({"privacy", "export", "--data-dir", Data().string(), "--out", out.string()});
    EXPECT_EQ(written.exitCode, 0) << written.errors;
    EXPECT_EQ(written.printed, "");
    std::ifstream in(out);
    // The second export runs while export.json already lies in the data folder, so equality also
    // shows that the written file is not taken in as player data.
    EXPECT_EQ(nlohmann::json::parse(in), Export());
}

TEST_F(PrivacyCommandTest, BadArgumentsAndFoldersAreNamedAndLeaveEverything) {
    const std::string missing = (Data() / "nowhere").string();
    // Exit code 2 stands for arguments or a data folder that cannot be used, and 1 for an export
    // that could not be written. The error column is a part of the expected message, not all of
    // it.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {"export from a folder that is not there",
         {"privacy", "export", "--data-dir", missing},
         2,
         "cannot read the data folder " + missing},
        {"delete in a folder that is not there",
         {"privacy", "delete", "--data-dir", missing},
         2,
         "cannot read the data folder " + missing},
        {"a file given as the folder",
         {"privacy", "delete", "--data-dir", (Data() / "notes.txt").string()},
         2,
         "cannot read the data folder"},
        {"an unknown option", {"privacy", "export", "--everything"}, 2, "--everything"},
        {"no action", {"privacy"}, 2, "subcommand"},
        {"an out file in a folder that is not there",
         {"privacy", "export", "--data-dir", Data().string(), "--out", missing + "/export.json"},
         1,
         "cannot write " + missing + "/export.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandOutput output = RunCommand(c.args);
        EXPECT_EQ(output.exitCode, c.exitCode);
        EXPECT_THAT(output.errors, HasSubstr(c.error));
        EXPECT_EQ(output.printed, "");
        // Checked after every case, including the two deletes that were given a wrong folder.
        EXPECT_TRUE(fs::exists(Data() / engine::PreferenceStore::kFileName));
    }
}

}  // namespace
