/*
 * Holds the analytics wrapper to a table of calls and the one event each must send. A case pairs a
 * lambda that makes the call with the JSON expected from it; the single parameterised test wakes a
 * wrapper, makes the call and compares the newest event the analytics service has recorded. Three
 * suites feed that test: design events carry a colon-separated path, progression events a status
 * with two or three parts, and resource events a direction, an amount and several names. A new
 * operation therefore needs a new row, not a new test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsTest.h"
#include "analytics/AnalyticsWrapper.h"
#include "platform/services/AnalyticsService.h"
#include "support/AnalyticsEvents.h"
#include "support/CaseName.h"

namespace {

using KaloGame::AnalyticsWrapper;
using testsupport::DesignEvent;
using testsupport::ProgressionEvent;
using testsupport::ResourceEvent;

// The name lives in the base class, which is why each row starts with its own inner braces, as in
// {{"DE_Shop"}, send, expected}. It ends up in the test's name, so it must be unique within its
// suite and hold only letters, digits and underscores, or GoogleTest refuses it.
struct EventCase : testsupport::NamedCase {
    // Takes the wrapper as an argument and captures nothing, because the rows are built when the
    // tests are registered, before any fixture or wrapper exists. Wrapping the call also lets
    // operations with different parameter lists share one table.
    std::function<void(AnalyticsWrapper&)> send;
    // The complete event, not a selection of fields: one that is missing, extra or different fails
    // the case. The order of keys does not matter, but a number and its text do differ, so the
    // progression rows pass "7" and not 7.
    nlohmann::json expected;
};

// Joins the base fixture, which supplies Wake(), to GoogleTest's parameter; the body is empty
// because what differs between cases is in the rows. A fresh fixture is made for each row, but the
// analytics service is reached through Instance(), so the test must not assume that its event list
// starts empty.
class AnalyticsEventsTest : public analyticstest::AnalyticsTest,
                            public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventsTest, OperationSendsExactlyItsEvent) {
    // Waking comes before the count, so that anything recorded while analytics starts is already
    // in `before` and is not taken for the event of the case.
    AnalyticsWrapper& wrapper = Wake();
    // Only the growth of the list is judged, not its length: with two events already there, the
    // case must leave three. The size is copied as a number, so it stays put while the list grows.
    const size_t before = services::AnalyticsService::Instance().Events().size();
    // The call returns nothing, so its effect is read back from the service. For
    // HomePageGamePageLevelRepeatDead(12, 3) the path must end in repeat_12:3; with the numbers
    // swapped it would end in repeat_3:12 and fail.
    GetParam().send(wrapper);
    const auto& events = services::AnalyticsService::Instance().Events();
    // An assertion that stops the test, because back() is undefined on an empty list and would
    // otherwise give an older event when nothing was sent. It also catches a call that sends two
    // events, even if the last of them is the right one.
    ASSERT_EQ(events.size(), before + 1);
    // Only the recorded event passes through Unstamped(), so the expected JSON has to be written
    // in the form that function leaves behind.
    EXPECT_EQ(testsupport::Unstamped(events.back()), GetParam().expected);
}

// Arguments differ from each other, so that a swapped pair shows.
INSTANTIATE_TEST_SUITE_P(
    Design, AnalyticsEventsTest,
    ::testing::Values(
        EventCase{{"DE_Enter"}, [](AnalyticsWrapper& w) { w.DE_Enter(); }, DesignEvent("homepage:enter")},
        EventCase{{"DE_Sound"}, [](AnalyticsWrapper& w) { w.DE_Sound(); }, DesignEvent("homepage:set:sound")},
        EventCase{
            {"DE_Vibrate"}, [](AnalyticsWrapper& w) { w.DE_Vibrate(); }, DesignEvent("homepage:set:vibrate")},
        EventCase{{"DE_Shop"}, [](AnalyticsWrapper& w) { w.DE_Shop(); }, DesignEvent("homepage:shop")},
        EventCase{{"DE_ShopRandom"},
                  [](AnalyticsWrapper& w) { w.DE_ShopRandom(); },
                  DesignEvent("homepage:shop:random")},
        EventCase{{"DE_ShopSelect"},
                  [](AnalyticsWrapper& w) { w.DE_ShopSelect(4); },
                  DesignEvent("homepage:shop:skin_4")},
        EventCase{{"DE_PushEnter"}, [](AnalyticsWrapper& w) { w.DE_PushEnter(); }, DesignEvent("push:enter")},
        EventCase{{"HomePageGamePageLevelRepeatDeadLevelFirst"},
                  [](AnalyticsWrapper& w) { w.HomePageGamePageLevelRepeatDead(12, 3); },
                  DesignEvent("homePage:gamePage:repeat:repeat_12:3")},
        EventCase{{"OnUserEnterMainPageClickButtonDesignEvent"},
                  [](AnalyticsWrapper& w) { w.OnUserEnterMainPageClickButtonDesignEvent(); },
                  DesignEvent("homePage: enter")}),
    testsupport::CaseName{});

// Operations with a yes-or-no argument have two rows with the same number, so that only the middle
// part changes. The bool comes first in PE_DoubleCoinClick(true, 18) but last in PE_GoldClick(25,
// true) and PE_ChallengeFail(29, true); bool and int convert silently, so a swapped call can still
// compile. PE_ResetClickCount(12, 3) sends its second argument first, as "3" then "12". Rows named
// HasTwoParts expect an array of two, not an empty third part. The status counts too: continuePage
// goes with Complete for PE_ResetClick and with Fail for PE_CoinReviveClick.
INSTANTIATE_TEST_SUITE_P(
    Progression, AnalyticsEventsTest,
    ::testing::Values(EventCase{{"OnProgressionStart"},
                                [](AnalyticsWrapper& w) { w.OnProgressionStart(7); },
                                ProgressionEvent("Start", {"game", "level", "7"})},
                      EventCase{{"OnProgressionComplete"},
                                [](AnalyticsWrapper& w) { w.OnProgressionComplete(8); },
                                ProgressionEvent("Complete", {"game", "level", "8"})},
                      EventCase{{"OnProgressionFailScore"},
                                [](AnalyticsWrapper& w) { w.OnProgressionFailScore(9); },
                                ProgressionEvent("Fail", {"game", "level", "9"})},
                      EventCase{{"OnProgressionClickNextLevel"},
                                [](AnalyticsWrapper& w) { w.OnProgressionClickNextLevel(10); },
                                ProgressionEvent("Complete", {"resultPage", "next level", "10"})},
                      EventCase{{"CompleteLevelSkin"},
                                [](AnalyticsWrapper& w) { w.CompleteLevelSkin(4, 2); },
                                ProgressionEvent("Complete", {"4", "skin", "2"})},
                      EventCase{{"PE_ResetClick"},
                                [](AnalyticsWrapper& w) { w.PE_ResetClick(5); },
                                ProgressionEvent("Complete", {"continuePage", "replay", "5"})},
                      EventCase{{"PE_ResetClickCount"},
                                [](AnalyticsWrapper& w) { w.PE_ResetClickCount(12, 3); },
                                ProgressionEvent("Complete", {"continuePage2", "3", "12"})},
                      EventCase{{"PE_UndoClick"},
                                [](AnalyticsWrapper& w) { w.PE_UndoClick(6); },
                                ProgressionEvent("Complete", {"continuePage3", "Undo", "6"})},
                      EventCase{{"PE_SkinRewardClickUse"},
                                [](AnalyticsWrapper& w) { w.PE_SkinRewardClick(true, 3); },
                                ProgressionEvent("Complete", {"Skin_get", "use", "3"})},
                      EventCase{{"PE_SkinRewardClickNo"},
                                [](AnalyticsWrapper& w) { w.PE_SkinRewardClick(false, 3); },
                                ProgressionEvent("Complete", {"Skin_get", "no", "3"})},
                      EventCase{{"PE_SKinRewardGetHasTwoParts"},
                                [](AnalyticsWrapper& w) { w.PE_SKinRewardGet(11); },
                                ProgressionEvent("Complete", {"SkinGet_page", "11"})},
                      EventCase{{"PE_CoinReviveClickGold"},
                                [](AnalyticsWrapper& w) { w.PE_CoinReviveClick(true, 13); },
                                ProgressionEvent("Fail", {"continuePage", "gold", "13"})},
                      EventCase{{"PE_CoinReviveClickNo"},
                                [](AnalyticsWrapper& w) { w.PE_CoinReviveClick(false, 13); },
                                ProgressionEvent("Fail", {"continuePage", "no", "13"})},
                      EventCase{{"PE_VideoReviveClickVideo"},
                                [](AnalyticsWrapper& w) { w.PE_VideoReviveClick(true, 14); },
                                ProgressionEvent("Fail", {"Continue_get", "video", "14"})},
                      EventCase{{"PE_VideoReviveClickNo"},
                                [](AnalyticsWrapper& w) { w.PE_VideoReviveClick(false, 14); },
                                ProgressionEvent("Fail", {"Continue_get", "no", "14"})},
                      EventCase{{"PE_VideoRevive"},
                                [](AnalyticsWrapper& w) { w.PE_VideoRevive(15); },
                                ProgressionEvent("Fail", {"ContinueGet_page", "life_video", "15"})},
                      EventCase{{"PE_SuccessPageInterstitialOnClickNext"},
                                [](AnalyticsWrapper& w) { w.PE_SuccessPageInterstitialOnClickNext(16); },
                                ProgressionEvent("Complete", {"ReplayPage", "carry", "16"})},
                      EventCase{{"PE_FailPageInterstitialOnClickRestart"},
                                [](AnalyticsWrapper& w) { w.PE_FailPageInterstitialOnClickRestart(17); },
                                ProgressionEvent("Fail", {"ReplayPage2", "replay", "17"})},
                      EventCase{{"PE_DoubleCoinClickVideo"},
                                [](AnalyticsWrapper& w) { w.PE_DoubleCoinClick(true, 18); },
                                ProgressionEvent("Complete", {"resultPage", "rewardVideo", "18"})},
                      EventCase{{"PE_DoubleCoinClickNo"},
                                [](AnalyticsWrapper& w) { w.PE_DoubleCoinClick(false, 18); },
                                ProgressionEvent("Complete", {"resultPage", "no", "18"})},
                      EventCase{{"PE_TreasureClickVideo"},
                                [](AnalyticsWrapper& w) { w.PE_TreasureClick(true, 19); },
                                ProgressionEvent("Complete", {"treasurePage", "video", "19"})},
                      EventCase{{"PE_TreasureClickNo"},
                                [](AnalyticsWrapper& w) { w.PE_TreasureClick(false, 19); },
                                ProgressionEvent("Complete", {"treasurePage", "no", "19"})},
                      EventCase{{"PE_DoubleCoinGetHasTwoParts"},
                                [](AnalyticsWrapper& w) { w.PE_DoubleCoinGet(20); },
                                ProgressionEvent("Complete", {"rewardVideo_page", "20"})},
                      EventCase{{"PE_TreasureGetHasTwoParts"},
                                [](AnalyticsWrapper& w) { w.PE_TreasureGet(21); },
                                ProgressionEvent("Complete", {"treasureGet_page", "21"})},
                      EventCase{{"PE_CoinReive"},
                                [](AnalyticsWrapper& w) { w.PE_CoinReive(22); },
                                ProgressionEvent("Fail", {"continuePage", "life_get", "22"})},
                      EventCase{{"PE_SkipClick"},
                                [](AnalyticsWrapper& w) { w.PE_SkipClick(23); },
                                ProgressionEvent("Complete", {"skip_get", "click", "23"})},
                      EventCase{{"PE_ParkClick"},
                                [](AnalyticsWrapper& w) { w.PE_ParkClick(24); },
                                ProgressionEvent("Complete", {"park_get", "click", "24"})},
                      EventCase{{"PE_GoldClickVideo"},
                                [](AnalyticsWrapper& w) { w.PE_GoldClick(25, true); },
                                ProgressionEvent("Complete", {"gold_get", "rewardVideo", "25"})},
                      EventCase{{"PE_GoldClickNo"},
                                [](AnalyticsWrapper& w) { w.PE_GoldClick(25, false); },
                                ProgressionEvent("Complete", {"gold_get", "no", "25"})},
                      EventCase{{"PE_Skip"},
                                [](AnalyticsWrapper& w) { w.PE_Skip(26); },
                                ProgressionEvent("Complete", {"skip_get", "videoAd", "26"})},
                      EventCase{{"PE_ReviveTimeClickVideo"},
                                [](AnalyticsWrapper& w) { w.PE_ReviveTimeClick(true, 27); },
                                ProgressionEvent("Fail", {"timePage", "timevideo", "27"})},
                      EventCase{{"PE_ReviveTimeClickNo"},
                                [](AnalyticsWrapper& w) { w.PE_ReviveTimeClick(false, 27); },
                                ProgressionEvent("Fail", {"timePage", "no", "27"})},
                      EventCase{{"PE_ReviveTime"},
                                [](AnalyticsWrapper& w) { w.PE_ReviveTime(28); },
                                ProgressionEvent("Fail", {"timevideo_Page", "time_video", "28"})},
                      EventCase{{"PE_ChallengeFailTimeout"},
                                [](AnalyticsWrapper& w) { w.PE_ChallengeFail(29, true); },
                                ProgressionEvent("Fail", {"continuePage3", "time", "29"})},
                      EventCase{{"PE_ChallengeFailBomb"},
                                [](AnalyticsWrapper& w) { w.PE_ChallengeFail(29, false); },
                                ProgressionEvent("Fail", {"continuePage3", "bomb", "29"})}),
    testsupport::CaseName{});

// RE_ShopBuySkin is the only Sink here and the only call with arguments: (7, 300) must give an
// amount of 300 and the name skin_7. The amount stays positive, as the direction is told by the
// word Sink. The other rows are Sources with amounts fixed inside the wrapper: 5 for time, 2 for
// key and 1 for the rest. Names are compared exactly, letter case included, so RE_VideRevive needs
// "Continue" and RE_CoinRevive "continue"; changing a spelling in the wrapper means changing its
// row.
INSTANTIATE_TEST_SUITE_P(
    Resource, AnalyticsEventsTest,
    ::testing::Values(EventCase{{"RE_VideoSkin"},
                                [](AnalyticsWrapper& w) { w.RE_VideoSkin(); },
                                ResourceEvent("Source", "skin", 1, "Skin_get", "videoAd")},
                      EventCase{{"RE_VideRevive"},
                                [](AnalyticsWrapper& w) { w.RE_VideRevive(); },
                                ResourceEvent("Source", "life", 1, "Continue", "videoAd")},
                      EventCase{{"RE_TimeRevive"},
                                [](AnalyticsWrapper& w) { w.RE_TimeRevive(); },
                                ResourceEvent("Source", "time", 5, "continue", "videoAd")},
                      EventCase{{"RE_ShopBuySkinSinksTheCost"},
                                [](AnalyticsWrapper& w) { w.RE_ShopBuySkin(7, 300); },
                                ResourceEvent("Sink", "gold", 300, "skin", "skin_7")},
                      EventCase{{"RE_VideoDoubleCoin"},
                                [](AnalyticsWrapper& w) { w.RE_VideoDoubleCoin(); },
                                ResourceEvent("Source", "chance", 1, "bonus_coins", "videoAd")},
                      EventCase{{"RE_VideoTwoKey"},
                                [](AnalyticsWrapper& w) { w.RE_VideoTwoKey(); },
                                ResourceEvent("Source", "key", 2, "key_get", "videoAd")},
                      EventCase{{"RE_ShopVideoSkin"},
                                [](AnalyticsWrapper& w) { w.RE_ShopVideoSkin(); },
                                ResourceEvent("Source", "skin", 1, "skin_get", "ramdom_video")},
                      EventCase{{"RE_CoinRevive"},
                                [](AnalyticsWrapper& w) { w.RE_CoinRevive(); },
                                ResourceEvent("Source", "life", 1, "continue", "gold")},
                      EventCase{{"RE_VideoSkip"},
                                [](AnalyticsWrapper& w) { w.RE_VideoSkip(); },
                                ResourceEvent("Source", "skip", 1, "skip_get", "videoAd")}),
    testsupport::CaseName{});

}  // namespace
