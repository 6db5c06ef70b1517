/*
 * Starts the game headless with a chosen country, presses the consent panel's buttons and checks
 * what is stored, logged and sent afterwards. The evidence comes from three files in the data
 * folder: the preferences hold the choice, the game log shows the order of events, and the
 * analytics log shows what was written. Tests that restart the game end the first one in a scope
 * of its own and keep the folder, so the second start finds what the first left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessGameTest.h"
#include "app/AppLog.h"
#include "app/GameApp.h"
#include "core/Consent.h"
#include "gameplay/GamePlay.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "ui/ConsentPanel.h"
#include "ui/MainScreen.h"
#include "ui/PausePanel.h"

namespace {

using KaloGame::ConsentPanel;
using KaloGame::GamePlay;

// The real scene run headless in a fresh data folder, the panel's buttons pressed where they are drawn.
class ConsentPanelTest : public apptest::HeadlessGameTest {
protected:
    static constexpr int64_t kFrames = 100000;
    // Long enough for the banner's first request and the remote configuration, had they not waited.
    static constexpr int kWaitFrames = 600;

    // An empty country leaves the option unset. Two frames run before the game is handed over, so
    // the tests find the panel already opened or left closed.
    std::unique_ptr<app::GameApp> Start(std::optional<std::string> country) {
        app::Options options = HeadlessOptions(kFrames);
        options.country = std::move(country);
        auto game =
            std::make_unique<app::GameApp>(options, engine::DeviceProfiles().front(), notices, report);
        game->GetEngine().RunFrames(2);
        return game;
    }
    // Looked up through the current GamePlay at each call, so after a restart it gives the new
    // game's panel. It needs a started game.
    static ConsentPanel& Panel() { return *GamePlay::Instance->ConsentPanel; }
    // Opens the file anew at each call, so a test sees what has been stored on disk and not what
    // the running game holds in memory.
    engine::PreferenceStore Stored() const {
        return engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName);
    }
    // The game log's lines so far, in order.
    std::vector<std::string> GameLog() const {
        std::vector<std::string> lines;
        std::ifstream in(folder.Path() / app::AppLog::kFileName);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // The place of the first log line holding the text, counted from zero, or nothing. A match on
    // the first line is 0 but still counts as found, since callers test the optional and not the
    // number.
    std::optional<size_t> FirstLineWith(std::string_view text) const {
        const std::vector<std::string> lines = GameLog();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::ostringstream report;
};

TEST_F(ConsentPanelTest, NothingNeedingConsentHappensInGermanyBeforeTheAnswer) {
    auto game = Start("DE");
    ASSERT_TRUE(Panel().IsOpen());
    // The wait gives a request that ignores the panel time to show up in the log.
    game->GetEngine().RunFrames(kWaitFrames);
    EXPECT_FALSE(FirstLineWith("mediation: walk"));
    EXPECT_TRUE(LoggedEvents().empty());
    EXPECT_EQ(GamePlay::Instance->GameState, KaloGame::KaloGameState::Hall);

    Click(*game, *Panel().AcceptButton);
    game->GetEngine().RunFrames(kWaitFrames);
    const std::optional<size_t> answer = FirstLineWith("consent: accepted");
    const std::optional<size_t> walk = FirstLineWith("mediation: walk");
    // Both must be present before they are dereferenced below. Their places in the log then prove
    // that the answer came before the first ad request.
    ASSERT_TRUE(answer && walk);
    EXPECT_LT(*answer, *walk);
    // The events held back are written once accepted, named after the player.
    const std::vector<nlohmann::json> events = LoggedEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.front().contains("session"));
}

// The refusal is checked in the log while the game runs, then in the stored preferences once it
// has ended, and last by a second start that must not ask.
TEST_F(ConsentPanelTest, ARefusalDropsTheHeldEventsAndIsStoredSoTheNextStartDoesNotAsk) {
    {
        auto game = Start("DE");
        Click(*game, *Panel().RejectButton);
        EXPECT_FALSE(Panel().IsOpen());
        EXPECT_TRUE(FirstLineWith("held events dropped"));
    }
    EXPECT_EQ(Stored().GetString(KaloGame::Consent::kChoiceKey), "rejected");
    // The version is stored with the answer, since a later panel uses it to tell whether the
    // answer still counts.
    EXPECT_EQ(Stored().GetInt(KaloGame::Consent::kVersionKey), ConsentPanel::kPanelVersion);
    EXPECT_FALSE(Stored().GetString(KaloGame::Consent::kTimeKey).empty());
    auto again = Start("DE");
    EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(ConsentPanelTest, AnAnswerGivenOnAnOlderPanelAsksAgain) {
    {
        engine::PreferenceStore store = Stored();
        store.SetString(KaloGame::Consent::kChoiceKey, "accepted");
        // One version behind the present panel: an acceptance is stored, but it was given to other
        // terms and must not be taken over.
        store.SetInt(KaloGame::Consent::kVersionKey, ConsentPanel::kPanelVersion - 1);
    }
    auto game = Start("DE");
    EXPECT_TRUE(Panel().IsOpen());
}

// Accepts first, so that the later refusal is a true withdrawal and not a first answer.
TEST_F(ConsentPanelTest, PrivacyOnTheTitleReopensTheChoiceAndAWithdrawalHoldsForTheNextRequest) {
    auto game = Start("DE");
    Click(*game, *Panel().AcceptButton);
    Click(*game, *GamePlay::Instance->MainScreen->Object().FindChild("PrivacyButton"));
    ASSERT_TRUE(Panel().IsOpen());
    // Opening the panel from the title must not start play.
    EXPECT_EQ(GamePlay::Instance->GameState, KaloGame::KaloGameState::Hall);
    Click(*game, *Panel().RejectButton);
    // The choice in memory has to change at once, without a restart; the stored one is checked
    // separately below.
    EXPECT_FALSE(KaloGame::Consent::Instance().Current().AllowsPersonalData());
    EXPECT_EQ(Stored().GetString(KaloGame::Consent::kChoiceKey), "rejected");
}

TEST_F(ConsentPanelTest, PrivacyInThePausePanelReopensTheChoiceAndDetailsOpensAndClosesTheNetworksList) {
    auto game = Start("DE");
    Click(*game, *Panel().AcceptButton);
    GamePlay::Instance->PausePanel->Open();
    // Lets the opened pause panel settle before its button is looked up and pressed where it is
    // drawn.
    game->GetEngine().RunFrames(2);
    Click(*game, *GamePlay::Instance->PausePanel->Object().FindChild("PrivacyButton"));
    ASSERT_TRUE(Panel().IsOpen());
    ASSERT_FALSE(Panel().DetailsList->ActiveSelf());
    Click(*game, *Panel().Object().FindChild("DetailsButton"));
    EXPECT_TRUE(Panel().DetailsList->ActiveSelf());
    // The same button closes the list it opened, so its second press is what is tested here.
    Click(*game, *Panel().Object().FindChild("DetailsButton"));
    EXPECT_FALSE(Panel().DetailsList->ActiveSelf());
    Click(*game, *Panel().RejectButton);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(Stored().GetString(KaloGame::Consent::kChoiceKey), "rejected");
}

// Deletion takes two presses: the first changes the label to a question and the second deletes.
// Opening the panel again resets this, so a press from before doesn't count towards the next
// deletion.
TEST_F(ConsentPanelTest, DeleteMyDataDeletesOnlyOnTheSecondPressAndTheNextStartIsAFirstRun) {
    const std::filesystem::path profile = folder.Path() / engine::PreferenceStore::kFileName;
    const std::filesystem::path events = folder.Path() / "analytics.jsonl";
    {
        auto game = Start("DE");
        Click(*game, *Panel().AcceptButton);
        Click(*game, *GamePlay::Instance->MainScreen->Object().FindChild("PrivacyButton"));
        ASSERT_TRUE(Panel().IsOpen());
        // Gives the accepted run time to write its events, so that there is an event log to
        // delete.
        game->GetEngine().RunFrames(kWaitFrames);
        ASSERT_TRUE(std::filesystem::exists(events));
        EXPECT_EQ(Panel().DeleteLabel->Text(), ConsentPanel::kDeleteText);

        Click(*game, *Panel().DeleteButton);
        EXPECT_EQ(Panel().DeleteLabel->Text(), ConsentPanel::kConfirmText);
        EXPECT_TRUE(std::filesystem::exists(profile));
        // Reopened, the panel asks again before it deletes.
        Panel().Open();
        EXPECT_EQ(Panel().DeleteLabel->Text(), ConsentPanel::kDeleteText);
        // This is the second press in all but the first since reopening, so the profile and the
        // stored acceptance must still be there.
        Click(*game, *Panel().DeleteButton);
        EXPECT_TRUE(std::filesystem::exists(profile));
        EXPECT_EQ(Stored().GetString(KaloGame::Consent::kChoiceKey), "accepted");

        Click(*game, *Panel().DeleteButton);
        EXPECT_EQ(Panel().DeleteLabel->Text(), ConsentPanel::kDeletedText);
        EXPECT_FALSE(std::filesystem::exists(profile));
        EXPECT_FALSE(std::filesystem::exists(events));
        // The game log stays; what goes is the profile and the events.
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / app::AppLog::kFileName));
        // The game runs on after the deletion and then shuts down. Had either brought the old
        // answer back, the start below would not ask.
        game->GetEngine().RunFrames(kWaitFrames);
    }
    auto again = Start("DE");
    EXPECT_TRUE(Panel().IsOpen());
}

// Covers a country where no consent is asked and a start without a country. Both must request ads
// without an answer, and the log must hold no consent line at all.
TEST_F(ConsentPanelTest, WhereNoConsentIsAskedThereIsNoPanelAndAdsStartAtOnce) {
    for (const std::optional<std::string>& country :
         {std::optional<std::string>("US"), std::optional<std::string>()}) {
        auto game = Start(country);
        EXPECT_FALSE(Panel().IsOpen()) << country.value_or("no country");
        game->GetEngine().RunFrames(kWaitFrames);
        EXPECT_TRUE(FirstLineWith("mediation: walk")) << country.value_or("no country");
        EXPECT_FALSE(FirstLineWith("consent:"));
    }
}

TEST_F(ConsentPanelTest, TheAutopilotAnswersThePanelWithItsFlagAndPlays) {
    const struct {
        const char* flag;
        const char* stored;
    } cases[] = {{"accept", "accepted"}, {"reject", "rejected"}};
    for (const auto& each : cases) {
        // A new folder for each answer, because the answer stored by the first run would keep the
        // panel from asking in the second.
        const testsupport::TempFolder data;
        app::Options options = HeadlessOptions(90 * 60);
        options.dataDirectory = data.Path();
        options.country = "DE";
        options.autoplay = true;
        options.consent = each.flag;
        options.seed = 3;
        {
            // The game ends with this scope, before its preferences are read from disk.
            app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
            game.Run();
            EXPECT_EQ(game.ExitCode(), 0) << each.flag << ":\n" << report.str();
        }
        EXPECT_EQ(engine::PreferenceStore(data.Path() / engine::PreferenceStore::kFileName)
                      .GetString(KaloGame::Consent::kChoiceKey),
                  each.stored);
    }
}

}  // namespace
