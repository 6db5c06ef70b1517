/*
 * Drives the skin offer from a won level to the start of the next one, through a scripted ad
 * network. A test first picks the network's answer, then wins a level, finds the offer beside the
 * success screen and presses its buttons while frames or seconds pass. Results are read from the
 * game state, the stage name, the current skin and the recorded progression events. Offers that
 * are expected to close are held by Handle, which can still be asked whether its object is live
 * after the object is destroyed.
 */
#include "ui/SkinReward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "ads/TestAdapter.h"

#include "platform/engine/Button.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "profile/SkinManager.h"
#include "support/AnalyticsEvents.h"
#include "ui/ScreenTest.h"
#include "ui/SuccScreen.h"

namespace {

using engine::Handle;
using KaloGame::GamePlay;
using KaloGame::KaloGameState;
using KaloGame::SkinReward;
using testsupport::ProgressionEvent;

// Network has to be called before WinLevel, because the adapter is made while the scene is built.
// Without that call network stays null, so only tests that set one may read its calls or change
// its answer.
class SkinRewardTest : public uitest::ScreenTest {
protected:
    // The one ad network, which answers every request as told and has a video ready or not; set before
    // the scene is built.
    void Network(adstest::Answer answer, bool videoReady = false) {
        // The lambda runs after Network has returned, so answer and videoReady are captured by
        // value; references to them would dangle by then.
        adapterClasses.push_back([this, answer, videoReady] {
            auto adapter = std::make_unique<adstest::TestAdapter>(KaloGame::Advertiser::NetworkA, answer,
                                                                  *engine, destroyedNetworks);
            adapter->rewardedReady = videoReady;
            // Ownership leaves with the return below, so this pointer is only borrowed and is good
            // for as long as the adapter itself lives.
            network = adapter.get();
            return adapter;
        });
    }

    // Presses use and lets the request walk its waterfall and report back.
    void PressUse(SkinReward& offer) {
        // InvokeClick presses the button even while it is waiting and not interactable, so tests
        // that use this helper need no ready video. OnPointerClick is the way to test a real tap.
        offer.BtnUse->InvokeClick();
        Frames(kRequestFrames);
    }

    // Enough for a waterfall of two entries, one frame each, and the report a frame later.
    static constexpr int kRequestFrames = 5;

    // The stored level won; the offer (if any) is open on the first frame after.
    GamePlay& WinLevel(int level) {
        // The level must be stored before StartPlaying, which begins on the stored level.
        engine->GetPreferences().SetInt("LevelNum", level);
        GamePlay& flow = StartPlaying();
        flow.GameSuccess();
        Frames(1);
        return flow;
    }

    // The offer where the success screen would have been.
    SkinReward* Offer(const GamePlay& flow) {
        // The offer is looked for among the children of the success screen's own parent, and null
        // is returned when none of them carries a SkinReward.
        const engine::Transform* screens = flow.SuccScreen->GetTransform().Parent();
        for (int i = 0; i < screens->ChildCount(); ++i) {
            if (auto* offer = screens->GetChild(i)->Object().GetComponent<SkinReward>()) {
                return offer;
            }
        }
        return nullptr;
    }

    // What the player sees of the use button, and whether a tap on it would press it.
    struct UseLook {
        std::string text;
        bool pressable;
        bool dimmed;
    };
    static UseLook Use(const SkinReward& offer) {
        const auto* image = offer.BtnUse->GetComponent<engine::UiImage>();
        // Dimmed is judged by the green channel alone: anything below the template's 0.75 counts,
        // and exactly 0.75 does not.
        return {offer.BtnUse->GetComponentInChildren<engine::TextLabel>()->Text(),
                offer.BtnUse->Interactable(), image->GetColor().g < kTemplateUseGreen};
    }
    static void ExpectWaiting(const SkinReward& offer) {
        const UseLook use = Use(offer);
        EXPECT_EQ(use.text, SkinReward::kWaitingText);
        EXPECT_FALSE(use.pressable);
        EXPECT_TRUE(use.dimmed);
    }
    static void ExpectOffered(const SkinReward& offer) {
        const UseLook use = Use(offer);
        EXPECT_EQ(use.text, "Watch video");
        EXPECT_TRUE(use.pressable);
        EXPECT_FALSE(use.dimmed);
    }
    // The green of the use button in the offer's template.
    static constexpr float kTemplateUseGreen = 0.75f;

    adstest::TestAdapter* network = nullptr;
    std::vector<KaloGame::Advertiser> destroyedNetworks;

    // Counts only rewarded video requests among the calls the adapter recorded. It reads network
    // directly, so it needs a test that called Network.
    size_t VideoRequests() const {
        return std::count_if(network->calls.begin(), network->calls.end(), [](const adstest::ShowCall& call) {
            return call.type == KaloGame::AdType::RewardedVideo;
        });
    }

    static int CurrentSkin() { return KaloGame::Game::SkinManager().CurrentSkinId(); }
    // Counts the levels started so far by dropping progression events whose status is not Start.
    // One level played and the next begun gives 2, so a next level started twice would give 3.
    static size_t Starts() {
        std::vector<nlohmann::json> starts = Progressions();
        std::erase_if(starts, [](const nlohmann::json& event) { return event["status"] != "Start"; });
        return starts.size();
    }
    static std::vector<nlohmann::json> SkinReports() {
        std::vector<nlohmann::json> reports = Progressions();
        // The second part tells the skin reports from the other progression events: {"4", "skin",
        // "2"} is kept.
        std::erase_if(reports, [](const nlohmann::json& event) { return event["parts"][1] != "skin"; });
        return reports;
    }
};

// A level that brings an offer when won, and the id of the skin it offers.
struct OfferCase {
    int level;
    int skinId;
};

class SkinRewardOfferTest : public SkinRewardTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SkinRewardOfferTest, TakesTheSuccessScreensPlaceWithTheLevelsSkin) {
    GamePlay& flow = WinLevel(GetParam().level);
    SkinReward* offer = Offer(flow);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(Active(flow.SuccScreen));
    EXPECT_EQ(flow.GameState, KaloGameState::Result);
    EXPECT_EQ(offer->SkinId(), GetParam().skinId);
    const auto& sprite = offer->Icon->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->path, "Sprite/Skin_" + std::to_string(GetParam().skinId));
    // The icon takes the sprite's own pixel size, so a sprite of other proportions is not
    // stretched.
    const engine::Vector2 size = offer->Icon->GetComponent<engine::UiRect>()->SizeDelta();
    EXPECT_EQ(size.x, static_cast<float>(sprite->width));
    EXPECT_EQ(size.y, static_cast<float>(sprite->height));
    EXPECT_FALSE(offer->NetworkFail->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(RewardLevels, SkinRewardOfferTest,
                         ::testing::Values(OfferCase{3, 2}, OfferCase{10, 3}, OfferCase{20, 4}),
                         [](const ::testing::TestParamInfo<OfferCase>& c) {
                             return "Level" + std::to_string(c.param.level);
                         });

class SkinRewardNoOfferTest : public SkinRewardTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkinRewardNoOfferTest, OtherLevelsShowTheSuccessScreen) {
    GamePlay& flow = WinLevel(GetParam());
    EXPECT_EQ(Offer(flow), nullptr);
    EXPECT_TRUE(Active(flow.SuccScreen));
}

// Levels 2 and 4 lie on either side of reward level 3, while 11 and 21 directly follow 10 and 20,
// so a rule that is off by one level would show up here.
INSTANTIATE_TEST_SUITE_P(OtherLevels, SkinRewardNoOfferTest, ::testing::Values(2, 4, 11, 21));

TEST_F(SkinRewardTest, SetupForALevelWithoutASkinKeepsTheOffer) {
    // The second argument is the skin to fall back on. Level 10 has its own skin and gives 3
    // whatever is passed, level 4 has none and hands back the 3 it was given, and level 21 hands
    // back 0.
    EXPECT_EQ(SkinReward::SkinForLevel(10, 0), 3);
    EXPECT_EQ(SkinReward::SkinForLevel(4, 3), 3);
    EXPECT_EQ(SkinReward::SkinForLevel(21, 0), 0);
}

TEST_F(SkinRewardTest, CancelShowsAfterTwoGameSecondsAndStartsTheNextLevelReportingNothing) {
    GamePlay& flow = WinLevel(3);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    EXPECT_FALSE(offer->BtnCancel->ActiveSelf());
    // The two checks bracket the delay: still hidden at 1.9 seconds, shown at 1.9 + 0.2 = 2.1.
    Seconds(1.9);
    EXPECT_FALSE(offer->BtnCancel->ActiveSelf());
    Seconds(0.2);
    ASSERT_TRUE(offer->BtnCancel->ActiveSelf());

    offer->BtnCancel->GetComponent<engine::Button>()->InvokeClick();
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_4");
    // The next level has begun within the click itself; the offer's object is only checked for
    // destruction after a frame.
    Frames(1);
    EXPECT_FALSE(offer.IsLive());
    EXPECT_TRUE(SkinReports().empty());
    EXPECT_EQ(CurrentSkin(), 1);
}

TEST_F(SkinRewardTest, UseReportsThePassedLevelPlusOneWithEveryPress) {
    GamePlay& flow = WinLevel(3);
    SkinReward* offer = Offer(flow);
    ASSERT_NE(offer, nullptr);
    offer->BtnUse->InvokeClick();
    offer->BtnUse->InvokeClick();
    // Level 3 was passed, so the report carries 3 + 1 = 4, along with the offered skin 2. Two
    // presses give two equal reports, with no merging.
    const auto report = ProgressionEvent("Complete", {"4", "skin", "2"});
    EXPECT_EQ(SkinReports(), (std::vector<nlohmann::json>{report, report}));
    EXPECT_EQ(flow.GameState, KaloGameState::Result) << "the offer waits for the video";
}

// How the network answers a request, and the skin in use afterwards; 1 is the skin the player had
// before the offer.
struct VideoCase {
    const char* name;
    adstest::Answer answer;
    int skinAfter;
};

class SkinRewardVideoTest : public SkinRewardTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(SkinRewardVideoTest, AVideoShownClosesAfterAFifthOfASecondAndStartsTheNextLevel) {
    Network(GetParam().answer);
    GamePlay& flow = WinLevel(10);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    PressUse(*offer);
    // Asserted rather than expected, because the next line indexes the first call.
    ASSERT_EQ(network->calls.size(), 1u);
    EXPECT_EQ(network->calls[0].placement, KaloGame::AdPlacement::SkinReward);
    EXPECT_EQ(flow.GameState, KaloGameState::Result);
    // PressUse lets only a few frames pass, so this looks at the skin before the closing delay is
    // over, while the game is still in Result.
    EXPECT_EQ(CurrentSkin(), GetParam().skinAfter) << "kept as soon as the reward is reported";
    EXPECT_FALSE(Active(flow.HoleSkin)) << "the hole is dressed once the offer closes";
    Seconds(0.2);
    EXPECT_FALSE(offer.IsLive());
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_11");
    EXPECT_EQ(CurrentSkin(), GetParam().skinAfter);
    // Skin 1 leaves the hole bare. The full video ends with skin 3 and an active HoleSkin; the
    // early close ends with skin 1 and an inactive one.
    EXPECT_EQ(Active(flow.HoleSkin), GetParam().skinAfter != 1) << "the flow dresses the hole";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SkinRewardVideoTest,
    ::testing::Values(VideoCase{"FullVideoGrantsTheSkin", adstest::Answer::RewardThenClose, 3},
                      VideoCase{"EarlyCloseKeepsTheOldSkin", adstest::Answer::CloseEarly, 1}),
    [](const ::testing::TestParamInfo<VideoCase>& c) { return std::string(c.param.name); });

TEST_F(SkinRewardTest, AFailedRequestShowsTheNoticeAndASecondSuccessStillGrants) {
    Network(adstest::Answer::Fail);
    GamePlay& flow = WinLevel(20);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    PressUse(*offer);
    // A full second is five times the closing delay, so an offer still live here has no close
    // pending.
    Seconds(1.0);
    EXPECT_TRUE(offer.IsLive());
    EXPECT_TRUE(offer->NetworkFail->ActiveSelf());
    EXPECT_EQ(flow.GameState, KaloGameState::Result);

    // The answer is changed on the same adapter and the same offer is pressed again, which shows
    // that a failure does not use the offer up.
    network->answer = adstest::Answer::RewardThenClose;
    PressUse(*offer);
    Seconds(0.2);
    EXPECT_FALSE(offer.IsLive());
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_21");
    EXPECT_EQ(CurrentSkin(), 4);
}

TEST_F(SkinRewardTest, WithTimeStoppedTheCancelStaysHiddenButAVideoStillCloses) {
    Network(adstest::Answer::RewardThenClose);
    GamePlay& flow = WinLevel(3);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    // With the scale at zero no game time passes, so the cancel button's two seconds never run out
    // however long the test waits. The closing delay must not depend on game time, or the offer
    // would stay open for good after the video.
    engine->Time().SetTimeScale(0.0f);
    Seconds(5.0);
    EXPECT_FALSE(offer->BtnCancel->ActiveSelf());

    PressUse(*offer);
    Seconds(0.2);
    EXPECT_FALSE(offer.IsLive());
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_EQ(CurrentSkin(), 2);
}

TEST_F(SkinRewardTest, TwoVideosEndingTogetherStartTheNextLevelOnce) {
    Network(adstest::Answer::RewardThenClose);
    GamePlay& flow = WinLevel(3);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    // No frame passes between this press and the one in PressUse, so both are made before either
    // video can end. Closing twice would start a level twice and raise Starts to 3.
    offer->BtnUse->InvokeClick();
    PressUse(*offer);
    Seconds(0.2);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_4");
    EXPECT_EQ(Starts(), 2u) << "level 3, then level 4 once";
    EXPECT_EQ(CurrentSkin(), 2);
}

TEST_F(SkinRewardTest, AVideoThatEndsAfterCancelGrantsNothing) {
    // Hold keeps the request open and leaves its callback in network->kept, so the test itself
    // decides when the video reports. The pointer is null until a request has reached the adapter,
    // hence the assertion after the press.
    Network(adstest::Answer::Hold);
    GamePlay& flow = WinLevel(3);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    PressUse(*offer);
    ASSERT_NE(network->kept, nullptr);
    // The handler is called directly because the cancel button is still hidden this early.
    offer->OnClickCancel();
    Frames(1);
    ASSERT_FALSE(offer.IsLive());

    // The reward now arrives for an offer that is already destroyed. Half a second outlasts the
    // closing delay of 0.2, so a late grant or another level start would have shown by the checks
    // below.
    network->kept->OnAdCompletedSuccess(true, KaloGame::Advertiser::NetworkA);
    Seconds(0.5);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_4");
    EXPECT_EQ(Starts(), 2u);
    EXPECT_EQ(CurrentSkin(), 1);
}

TEST_F(SkinRewardTest, TheEarnedSkinIsStoredInsideTheNetworksReportBeforeAnythingWaits) {
    Network(adstest::Answer::Hold);
    GamePlay& flow = WinLevel(10);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    PressUse(*offer);
    ASSERT_NE(network->kept, nullptr);
    EXPECT_EQ(CurrentSkin(), 1) << "nothing is kept for a video not yet watched";

    network->kept->OnAdCompletedSuccess(true, KaloGame::Advertiser::NetworkA);
    // Nothing runs between the report and this check, so the skin must be stored inside the
    // callback. A game that ends during the closing delay then keeps what was earned.
    EXPECT_EQ(CurrentSkin(), 3) << "stored within the report, before any frame or delay";
    EXPECT_TRUE(offer.IsLive());
    // A second call with false follows the rewarded one. It must not take the skin back, which is
    // still 3 after the offer has closed.
    network->kept->OnAdCompletedSuccess(false, KaloGame::Advertiser::NetworkA);
    Frames(kRequestFrames);
    Seconds(0.2);
    EXPECT_FALSE(offer.IsLive());
    EXPECT_EQ(CurrentSkin(), 3);
    EXPECT_TRUE(Active(flow.HoleSkin));
}

TEST_F(SkinRewardTest, WithAVideoReadyUseIsOfferedFromTheFirstFrame) {
    Network(adstest::Answer::RewardThenClose, true);
    GamePlay& flow = WinLevel(3);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    ExpectOffered(*offer);
}

TEST_F(SkinRewardTest, UseWaitsUntilAVideoIsReadyAndTakesNoTapMeanwhile) {
    Network(adstest::Answer::RewardThenClose);
    GamePlay& flow = WinLevel(3);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    ExpectWaiting(*offer);
    // OnPointerClick takes the path of a real tap and respects the button's interactable state,
    // which InvokeClick would bypass.
    offer->BtnUse->OnPointerClick({});
    Frames(kRequestFrames);
    EXPECT_EQ(VideoRequests(), 0u) << "a tap on the waiting button asks for no video";
    EXPECT_TRUE(SkinReports().empty());
    EXPECT_FALSE(offer->NetworkFail->ActiveSelf());

    // The offer notices a video that becomes ready while it is open: one frame is enough to turn
    // waiting into offered.
    network->rewardedReady = true;
    Frames(1);
    ExpectOffered(*offer);
    offer->BtnUse->OnPointerClick({});
    Frames(kRequestFrames);
    Seconds(0.2);
    EXPECT_FALSE(offer.IsLive());
    EXPECT_EQ(CurrentSkin(), 2);
}

TEST_F(SkinRewardTest, WhenNoVideoComesInTimeUseIsOfferedAndAFailureShowsTheNoticeAndWaitsAgain) {
    Network(adstest::Answer::Fail);
    GamePlay& flow = WinLevel(10);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    // The checks bracket the limit: waiting at half a second before it, offered at half a second
    // past it, since 1.0 - 0.5 = 0.5.
    Seconds(SkinReward::kVideoWaitSeconds - 0.5);
    ExpectWaiting(*offer);
    Seconds(1.0);
    ExpectOffered(*offer);

    offer->BtnUse->OnPointerClick({});
    Frames(kRequestFrames);
    EXPECT_GT(VideoRequests(), 0u) << "the tap asked for a video";
    EXPECT_TRUE(offer->NetworkFail->ActiveSelf());
    ExpectWaiting(*offer);
    // The failure started a fresh wait, so the button comes back only after the whole limit has
    // passed again.
    Seconds(SkinReward::kVideoWaitSeconds);
    ExpectOffered(*offer);
    EXPECT_TRUE(offer->NetworkFail->ActiveSelf()) << "the notice stays";
}

TEST_F(SkinRewardTest, WithoutAnAdManagerUseShowsTheNotice) {
    GamePlay& flow = WinLevel(3);
    const Handle<SkinReward> offer = Offer(flow);
    ASSERT_TRUE(offer.IsLive());
    // The ad manager goes away while the offer is already open, so the press finds no live
    // Instance. The notice must appear within the click, as no frame passes before the check.
    scene().Destroy(KaloGame::Ads::Instance->Object());
    Frames(1);
    ASSERT_FALSE(KaloGame::Ads::Instance.IsLive());
    offer->BtnUse->InvokeClick();
    EXPECT_TRUE(offer->NetworkFail->ActiveSelf());
    EXPECT_EQ(flow.GameState, KaloGameState::Result);
}

}  // namespace
