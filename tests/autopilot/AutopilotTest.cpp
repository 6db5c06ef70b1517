/*
 * Plays the game headless with autoplay on and judges each run by what it leaves behind: the
 * report, the exit code, the stored preferences, the analytics events and the log. The fixture
 * builds the options, can swap the first level for one made up by the test, and collects the
 * report of the game under test. Progress is stored before a game is built and read back after it
 * has gone, which is why many tests keep the game in a block of its own. The option tests at the
 * end only parse command lines.
 */
#include "autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "app/ParseArguments.h"
#include "core/Game.h"
#include "gameplay/GamePlay.h"
#include "platform/engine/PreferenceStore.h"
#include "profile/User.h"
#include "support/TempFolder.h"
#include "ui/AudioManager.h"
#include "ui/SuccScreen.h"

namespace {

using KaloGame::GamePlay;

// Comfortably more frames than one attempt's time limit, so a stuck run ends the test instead of hanging.
constexpr int64_t kFrameLimit = 4 * 90 * 50;

class AutopilotTest : public apptest::HeadlessGameTest {
protected:
    // kFrameLimit goes in as the upper bound of the run, so a test can tell a run that ended by
    // itself, where Run() returns less, from one that was cut off.
    app::Options AutoplayOptions(int levels) const {
        app::Options options = HeadlessOptions(kFrameLimit);
        options.autoplay = true;
        options.levels = levels;
        return options;
    }

    std::vector<nlohmann::json> ProgressionEvents() const {
        std::vector<nlohmann::json> events = LoggedEvents();
        // value() gives an empty string for an event without a kind, so such an event is dropped
        // here instead of throwing.
        std::erase_if(events,
                      [](const nlohmann::json& event) { return event.value("kind", "") != "progression"; });
        return events;
    }

    // The committed content with another first level: `children` of `cubeNum` cubes.
    app::Options WithFirstLevel(app::Options options, const std::string& children, int cubeNum) const {
        // The whole resource tree is copied into the test's own folder and only the copy is
        // changed, so the committed content stays as it is. The children are spliced in as raw
        // JSON, objects separated by commas without the outer brackets, and cubeNum is written as
        // given, so the caller has to keep the two in step.
        const std::filesystem::path resources = folder.Path() / "resources";
        std::filesystem::copy(KALO_SOURCE_RESOURCES, resources, std::filesystem::copy_options::recursive);
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // game loads it.
        std::ofstream(resources / "Stage" / "Stage_1.json", std::ios::trunc)
            << R"({"name":"Stage_1","components":[{"type":"Stage","CubeNum":)" << cubeNum
            << R"(}],"children":[)" << children << "]}";
        options.resourceDirectory = resources;
        // Data goes one level deeper than in the other tests, so a test using these options has to
        // look for its files under options.dataDirectory.
        options.dataDirectory = folder.Path() / "data";
        return options;
    }

    // Receives one line per attempt. It belongs to the fixture so that it outlives the game and
    // can be read after the game's block has closed.
    std::ostringstream report;
};

TEST_F(AutopilotTest, PlaysLevelOneFromHallToSuccessAndStoresLevelTwo) {
    {
        // The block destroys the game before the files it wrote are read back.
        app::GameApp game(AutoplayOptions(1), engine::DeviceProfiles().front(), notices, report);
        EXPECT_LT(game.Run(), kFrameLimit);
        EXPECT_EQ(game.ExitCode(), 0);
        const GamePlay* flow = GamePlay::Instance.Get();
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(flow->GameState, KaloGame::KaloGameState::Result);
        EXPECT_TRUE(flow->SuccScreen->Object().ActiveSelf());
    }

    EXPECT_EQ(engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).GetInt("LevelNum"),
              2);
    // A search backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(report.str().rfind("level 1 won in ", 0), 0u) << report.str();
    EXPECT_NE(report.str().find(" s, score 90\n"), std::string::npos) << report.str();
    EXPECT_EQ(report.str().find('\n'), report.str().size() - 1) << "one attempt, one line: " << report.str();

    const std::vector<nlohmann::json> events = ProgressionEvents();
    const nlohmann::json levelOne = {"game", "level", "1"};
    std::vector<std::string> statuses;
    for (const nlohmann::json& event : events) {
        // Only level one's own events are kept, in the order they were logged, so the expected
        // pair also rules out a failure or a second start between them.
        if (event["parts"] == levelOne) {
            statuses.push_back(event["status"]);
        }
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"Start", "Complete"}));
}

TEST_F(AutopilotTest, LevelThatCannotBeWonIsTriedThreeTimesAndTheRunStopsWithExitCodeOne) {
    // A first level whose only cube is wider than the mouth.
    app::Options options =
        WithFirstLevel(AutoplayOptions(1),
                       R"({"name":"Cube_1","tag":"Cube","layer":8,"position":[0,1.5,0],"scale":[3,3,3],)"
                       R"("components":[{"type":"BoxCollider"},{"type":"RigidBody"}]})",
                       1);

    // The game is not closed in a block here, because its user and audio manager are still asked
    // for below.
    app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
    // kFrameLimit is 4 * 90 * 50 = 18000 frames, and the three 90-second attempts have to fit
    // below it. Reaching it would mean that the run did not give up by itself.
    EXPECT_LT(game.Run(), kFrameLimit);

    EXPECT_EQ(game.ExitCode(), 1);
    EXPECT_EQ(report.str(),
              "level 1 lost in 90.0 s, score 0\n"
              "level 1 lost in 90.0 s, score 0\n"
              "level 1 lost in 90.0 s, score 0\n");
    EXPECT_EQ(KaloGame::Game::User().LevelNum(), 1);
    // Each give-up is marked as lost to the clock just before the level's failure.
    std::vector<nlohmann::json> parts;
    std::ifstream log(options.dataDirectory / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["kind"] == "progression" && event["status"] == "Fail") {
            parts.push_back(event["parts"]);
        }
    }
    const nlohmann::json timeLimit = {"continuePage3", "time", "1"};
    const nlohmann::json levelOne = {"game", "level", "1"};
    EXPECT_EQ(parts,
              (std::vector<nlohmann::json>{timeLimit, levelOne, timeLimit, levelOne, timeLimit, levelOne}));
    // Retry was pressed on the failure screen, and the press clicked.
    ASSERT_TRUE(KaloGame::AudioManager::Instance);
    EXPECT_TRUE(KaloGame::AudioManager::Instance->audioClipDic.contains("按钮"));
}

TEST_F(AutopilotTest, ACubeWithABombBetweenItAndEveryPlaceTheHoleReachesIsWonByLeadingTheBombAway) {
    // At the stage's rim, the bomb on its inner side: no spot swallows the cube and not the bomb.
    app::Options options = WithFirstLevel(
        AutoplayOptions(1),
        R"({"name":"Cube_1","tag":"Cube","layer":8,"position":[-4.3,0.2,1.9],"scale":[0.4,0.4,0.4],)"
        R"("components":[{"type":"BoxCollider"},{"type":"RigidBody","startAsleep":true}]},)"
        R"({"name":"Bomb_1","tag":"Bomb","layer":8,"position":[-3.65,0.35,1.55],"scale":[0.7,0.7,0.7],)"
        R"("components":[{"type":"SphereCollider"},{"type":"RigidBody","mass":2.0,"angularDrag":0.5,)"
        R"("startAsleep":true}]})",
        1);
    app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
    EXPECT_LT(game.Run(), kFrameLimit);
    EXPECT_EQ(game.ExitCode(), 0) << report.str();
    EXPECT_EQ(report.str().rfind("level 1 won in ", 0), 0u) << report.str();
}

TEST_F(AutopilotTest, WinningLevelThreeOffersASkinAndNoThanksStartsLevelFour) {
    // Stored before the game is built, so that the run begins at level 3. The two wins asked for,
    // on levels 3 and 4, then leave 5 in the store.
    engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).SetInt("LevelNum", 3);
    {
        app::Options options = AutoplayOptions(2);
        // Turns the skin offer down, so the skin stays 1. The next test leaves this off and ends
        // with skin 2.
        options.declineOffers = true;
        app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
        EXPECT_LT(game.Run(), kFrameLimit);
        EXPECT_EQ(game.ExitCode(), 0) << report.str();
    }
    engine::PreferenceStore stored(folder.Path() / engine::PreferenceStore::kFileName);
    EXPECT_EQ(stored.GetInt("LevelNum"), 5);
    EXPECT_EQ(stored.GetInt("CurrentSkinId"), 1) << "declined";

    std::vector<nlohmann::json> steps;
    for (const nlohmann::json& event : ProgressionEvents()) {
        // A step is a two-element array of status and parts, such as ["Complete", ["game",
        // "level", "3"]], so that whole steps can be compared at once.
        steps.push_back({event["status"], event["parts"]});
    }
    const nlohmann::json passed = {"Complete", {"game", "level", "3"}};
    const auto won = std::find(steps.begin(), steps.end(), passed);
    // Both iterators are asserted and not just expected, because the step after the win is
    // dereferenced below and must not lie past the end.
    ASSERT_NE(won, steps.end());
    ASSERT_NE(won + 1, steps.end());
    // Straight from the offer into level 4: no Next on a success screen, no video asked for.
    EXPECT_EQ(*(won + 1), nlohmann::json({"Start", {"game", "level", "4"}}));
    // Counted over all steps and not just the next one, so the declined skin may not be reported
    // as complete later in the run either.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), nlohmann::json({"Complete", {"4", "skin", "2"}})), 0);
}

TEST_F(AutopilotTest, WinningLevelThreeWatchesTheOffersVideoToItsEndAndWearsTheSkin) {
    engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).SetInt("LevelNum", 3);
    // Every network and unit fills at once, so that the offer's video is there when it is asked for; in a
    // country the built-in settings do not tune.
    const std::filesystem::path networks =
        folder.Write("ad-networks.json", R"({"networks": {"A": {"fill": 1, "latencySeconds": 0.2},
            "F": {"fill": 1, "latencySeconds": 0.2}, "U": {"fill": 1, "latencySeconds": 0.2,
            "units": {"kalo_skin_reward": {"fill": 1}}}}})");
    {
        app::Options options = AutoplayOptions(2);
        options.adNetworksFile = networks;
        options.country = "NZ";
        app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
        EXPECT_LT(game.Run(), kFrameLimit);
        EXPECT_EQ(game.ExitCode(), 0) << report.str();
    }
    engine::PreferenceStore stored(folder.Path() / engine::PreferenceStore::kFileName);
    EXPECT_EQ(stored.GetInt("LevelNum"), 5);
    EXPECT_EQ(stored.GetInt("CurrentSkinId"), 2) << "earned by the video";
    const std::vector<nlohmann::json> events = LoggedEvents();
    const auto rewarded = std::count_if(events.begin(), events.end(), [](const nlohmann::json& event) {
        return event.value("kind", "") == "ad" && event.value("action", "") == "RewardReceived";
    });
    // The event does not say here which video earned the reward, so at least one is all that can
    // be asked. The skin id above is what ties a reward to the offer.
    EXPECT_GE(rewarded, 1);
}

// Twenty-five levels on the shipped ad settings, in a country they do not tune: interstitials between
// levels as pacing allows, a skin earned through a rewarded video, and every network at work.
TEST_F(AutopilotTest, TwentyFiveLevelsAreWonWithTheAdsOfAllThreeNetworksBetweenThem) {
    {
        app::Options options = AutoplayOptions(25);
        // AutoplayOptions allows 18000 frames for the whole run, so the limit is raised to 25 *
        // 18000 = 450000 for the 25 levels.
        options.frames = 25 * kFrameLimit;
        options.seed = 5;
        options.country = "NZ";
        app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
        game.Run();
        EXPECT_EQ(game.ExitCode(), 0) << report.str();
    }
    // A lost level can be tried again, so the report is searched as well as the exit code: not one
    // attempt may have been lost.
    EXPECT_EQ(report.str().find(" lost "), std::string::npos) << report.str();
    std::ifstream log(folder.Path() / "kalogame.log");
    // The extra parentheses round the first iterator keep the compiler from reading this line as a
    // function declaration.
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("Play ads"), std::string::npos);
    EXPECT_NE(
        engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).GetInt("CurrentSkinId"),
        1)
        << "a skin earned through a video";
    // A set, as it matters only which networks took part and not how often. An ad event without a
    // network would add an empty string and fail the comparison.
    std::set<std::string> networks;
    for (const nlohmann::json& event : LoggedEvents()) {
        if (event.value("kind", "") == "ad") {
            networks.insert(event.value("network", ""));
        }
    }
    EXPECT_EQ(networks, (std::set<std::string>{"neta", "netf", "netu"}));
}

// A stored level at or past the top, and the levels the run's two wins are then reported at.
struct TopLevelCase {
    const char* name;
    // Written to the preferences before the run, and allowed to lie beyond kMaxLevelNum.
    int stored;
    // One line per win, each ending in a newline, with the seconds and the score cut off.
    const char* reported;
};

// AutopilotTest already brings a GoogleTest base, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second one.
class AutopilotTopLevelTest : public AutopilotTest, public ::testing::WithParamInterface<TopLevelCase> {};

TEST_P(AutopilotTopLevelTest, WinningTheTopLevelIsAWinAndTheRunEnds) {
    ASSERT_TRUE(engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName)
                    .SetInt("LevelNum", GetParam().stored));
    {
        app::GameApp game(AutoplayOptions(2), engine::DeviceProfiles().front(), notices, report);
        // A win at the top cannot raise the number, so the same level is played and counted again.
        // Starting from 1000000, the two wins are both reported at 1000000, and the run has to
        // stop there.
        EXPECT_LT(game.Run(), kFrameLimit) << "the run must end by itself: " << report.str();
        EXPECT_EQ(game.ExitCode(), 0) << report.str();
    }
    std::string wins = report.str();
    // Only the levels and their outcome: the seconds and the score vary with the stage.
    std::string outcomes;
    std::istringstream lines(wins);
    for (std::string line; std::getline(lines, line);) {
        // A line such as "level 999999 won in 41.3 s, score 80" is cut at " in " and leaves "level
        // 999999 won".
        outcomes += line.substr(0, line.find(" in ")) + "\n";
    }
    EXPECT_EQ(outcomes, GetParam().reported);
    // Holds for the largest int too: a stored value above the top is brought down to it and not
    // counted up, which would overflow.
    EXPECT_EQ(engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).GetInt("LevelNum"),
              KaloGame::User::kMaxLevelNum);
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, AutopilotTopLevelTest,
                         ::testing::Values(TopLevelCase{"OneBelowTheTop", KaloGame::User::kMaxLevelNum - 1,
                                                        "level 999999 won\nlevel 1000000 won\n"},
                                           TopLevelCase{"TheTop", KaloGame::User::kMaxLevelNum,
                                                        "level 1000000 won\nlevel 1000000 won\n"},
                                           TopLevelCase{"TheIntRange", std::numeric_limits<int>::max(),
                                                        "level 1000000 won\nlevel 1000000 won\n"}),
                         [](const ::testing::TestParamInfo<TopLevelCase>& c) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores only.
                             return std::string(c.param.name);
                         });

TEST(AutopilotOptionsTest, AutoplayAndLevelsAreReadAndDefaultToOffAndOne) {
    const app::ParseResult plain = apptest::Parse({"--headless"});
    // No exit code means that the parse succeeded, and only then are the options worth checking.
    ASSERT_FALSE(plain.exitCode) << plain.message;
    EXPECT_FALSE(plain.options.autoplay);
    EXPECT_EQ(plain.options.levels, 1);

    const app::ParseResult autoplay = apptest::Parse({"--headless", "--autoplay", "--levels", "10"});
    ASSERT_FALSE(autoplay.exitCode) << autoplay.message;
    EXPECT_TRUE(autoplay.options.autoplay);
    EXPECT_EQ(autoplay.options.levels, 10);
}

TEST(AutopilotOptionsTest, LevelsBelowOneOrNotANumberAreRejectedNamingTheValue) {
    // "-3" starts with a dash like an option, yet it has to be taken as the value of --levels and
    // named in the message.
    for (const std::string value : {"0", "-3", "many"}) {
        SCOPED_TRACE(value);
        const app::ParseResult result = apptest::Parse({"--autoplay", "--levels", value});
        // Asserted, because the next line dereferences the optional.
        ASSERT_TRUE(result.exitCode);
        EXPECT_NE(*result.exitCode, 0);
        EXPECT_NE(result.message.find("--levels"), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(value), std::string::npos) << result.message;
    }
}

}  // namespace
