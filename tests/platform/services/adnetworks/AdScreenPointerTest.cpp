/*
 * Drives taps through the engine's input and checks who receives them, the ad on show or the game.
 * The fixture installs the ad screen's pointer overlay on the input, and the helpers put an
 * interstitial or a banner up and wait until it is there. Tap then queues a press and a release
 * and reports what the game's side could see of them. Tests set that against the recorded ad
 * events, the opened URLs and the state of the screen.
 */
#include "platform/services/DeviceBridge.h"
#include "platform/services/adnetworks/AdScreenPointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/services/adnetworks/AdNetworkFixture.h"
#include "platform/services/adnetworks/AdScreenLayout.h"
#include "platform/services/adnetworks/NetworkABannerView.h"
#include "platform/services/adnetworks/NetworkAInterstitialAd.h"
#include "support/CaseName.h"

namespace {

using adnetworktest::kUnitA;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kAdvertiserUrl = "https://puzzle-garden.example.com/install";
// The advertiser's url has to stay equal to kAdvertiserUrl, which the tests compare with the
// opened page. The close button's wait of 3 seconds is the one the close test sits out.
constexpr const char* kFillsAtOnce = R"({"screen": {"interstitialCloseSeconds": 3},
    "networks": {"A": {"fill": 1, "latencySeconds": 0.1, "startSeconds": 0.1,
    "advertisers": [{"name": "Puzzle Garden", "url": "https://puzzle-garden.example.com/install"}]}}})";

// What the game's side of the input saw of one tap.
struct GameSaw {
    // Both start false, so a tap that the overlay keeps to itself leaves them as they are.
    bool press = false;
    bool release = false;
};

// A headless engine whose input hands the pointer to the ad screen first, as the game's scene sets it.
class AdScreenPointerTest : public adnetworktest::AdNetworkTest {
protected:
    // The overlay belongs to this engine's input and reads this engine's screen, so it is set anew
    // for each test.
    void SetUp() override {
        Configure(kFillsAtOnce);
        StartNetworks();
        engine->GetInput().SetPointerOverlay(services::AdScreenPointerOverlay(engine->GetScreen()));
    }

    // The ads are dropped before the base class takes down its own state. Left alone, they would
    // last until the fixture's destructor, which runs after TearDown.
    void TearDown() override {
        banner.reset();
        interstitial.reset();
        AdNetworkTest::TearDown();
    }

    // A press and its release a frame later at `at`, in screen pixels.
    GameSaw Tap(Vector2 at) {
        engine::Input& input = engine->GetInput();
        GameSaw saw;
        input.QueuePointerDown(at);
        // Pointer events are only queued, so a frame has to run before the input reports them.
        // Giving the press and the release a frame each also lets an ad close between the two.
        Frames(1);
        // Either answer would mean the press had leaked through to the game.
        saw.press = input.PointerWentDown() || input.PointerHeld();
        input.QueuePointerUp(at);
        Frames(1);
        saw.release = input.PointerWentUp();
        return saw;
    }

    // Computed afresh from the engine's current screen size, so a tap aimed at a part follows
    // whatever device the test runs on.
    services::FullScreenAdLayout Layout() {
        const engine::Screen& screen = engine->GetScreen();
        return services::LayoutFullScreenAd(
            {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    }

    // Returns with the ad on show and its close button still down. Opening is not recorded, so
    // `events` is empty until the ad is left or closed. A failed ASSERT here ends only this
    // helper, not the test that called it.
    void ShowInterstitial() {
        interstitial.emplace(kUnitA);
        interstitial->Events().OnAdClosed = [this](const services::NetworkAEventSender&) {
            events.push_back("closed");
        };
        interstitial->Events().OnAdLeavingApplication = [this](const services::NetworkAEventSender&) {
            events.push_back("leaving");
        };
        interstitial->LoadAd();
        ASSERT_TRUE(RunUntil([this] { return interstitial->IsLoaded(); }));
        ASSERT_TRUE(interstitial->Show());
        Frames(1);
    }

    // Waits for the banner to be on the screen, as the tests need its rectangle to aim at. Only
    // opening is recorded, so `events` stays empty until a press.
    void ShowBanner() {
        banner.emplace(kUnitA, services::NetworkAAdSize::Banner(), services::NetworkAAdPosition::Bottom);
        banner->Events().OnAdOpening = [this](const services::NetworkAEventSender&) {
            events.push_back("opening");
        };
        banner->LoadAd();
        ASSERT_TRUE(RunUntil([this] { return !Screen().Banners().empty(); }));
    }

    // Returns the bridge's own log by reference, so pages opened by a later tap show up in it.
    static const services::RecentRecords<std::string>& OpenedUrls() {
        return services::DeviceBridge::Instance().Urls().Opened();
    }

    // Optional, so that a test creates only the ad it needs, after SetUp has started the networks,
    // and TearDown can destroy it early.
    std::optional<services::NetworkABannerView> banner;
    std::optional<services::NetworkAInterstitialAd> interstitial;
};

TEST_F(AdScreenPointerTest, TheCloseButtonClosesTheAdOnlyOnceItIsUpAndTheGameNeverSeesThePress) {
    ShowInterstitial();
    const Vector2 close = Layout().closeButton.Center();
    ASSERT_FALSE(Screen().CloseButtonShown());
    // The button's place is pressed before its 3 seconds are over: the ad stays up, yet the game
    // must not get the tap either.
    const GameSaw early = Tap(close);
    EXPECT_FALSE(early.press);
    EXPECT_FALSE(early.release);
    EXPECT_NE(Screen().FullScreen(), nullptr);
    EXPECT_THAT(events, IsEmpty());

    Seconds(3.0);
    ASSERT_TRUE(Screen().CloseButtonShown());
    // The press closes the ad, so by the frame of the release nothing covers the screen. The
    // overlay has to keep hold of a pointer it took at the press until it is let go, or the game
    // would hear a release without a press.
    const GameSaw closing = Tap(close);
    EXPECT_FALSE(closing.press);
    EXPECT_FALSE(closing.release) << "the release comes after the ad has gone, and is still the ad's";
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_THAT(events, ElementsAre("closed"));
    EXPECT_TRUE(OpenedUrls().Empty());
}

// One part of the ad to tap and whether that opens the advertiser's page. The part is a pointer to
// member because its rectangle is known only once the layout has been computed for the running
// screen.
struct FullScreenPressCase : testsupport::NamedCase {
    // Where on the ad's layout.
    engine::Rect services::FullScreenAdLayout::*part;
    bool opensPage;
};

class AdScreenFullScreenPressTest : public AdScreenPointerTest,
                                    public ::testing::WithParamInterface<FullScreenPressCase> {};

TEST_P(AdScreenFullScreenPressTest, APressOnAFullScreenAdIsTheAdsAndOnlyItsCallToActionOpensThePage) {
    const FullScreenPressCase& c = GetParam();
    ShowInterstitial();
    const GameSaw saw = Tap((Layout().*c.part).Center());
    EXPECT_FALSE(saw.press);
    EXPECT_FALSE(saw.release);
    EXPECT_NE(Screen().FullScreen(), nullptr) << "only the close button closes it";
    if (c.opensPage) {
        // ElementsAre wants exactly one entry, so a page opened on both the press and the release
        // would fail.
        EXPECT_THAT(OpenedUrls().Entries(), ElementsAre(kAdvertiserUrl));
        EXPECT_THAT(events, ElementsAre("leaving"));
    } else {
        EXPECT_TRUE(OpenedUrls().Empty());
        EXPECT_THAT(events, IsEmpty());
    }
}

// HiddenCloseButton is tapped right after the ad appears, well inside the 3 second wait, so it
// behaves like the artwork and closes nothing.
INSTANTIATE_TEST_SUITE_P(
    Parts, AdScreenFullScreenPressTest,
    ::testing::Values(FullScreenPressCase{{"CallToAction"}, &services::FullScreenAdLayout::action, true},
                      FullScreenPressCase{{"Artwork"}, &services::FullScreenAdLayout::artwork, false},
                      FullScreenPressCase{{"Title"}, &services::FullScreenAdLayout::title, false},
                      FullScreenPressCase{
                          {"HiddenCloseButton"}, &services::FullScreenAdLayout::closeButton, false}),
    testsupport::CaseName{});

TEST_F(AdScreenPointerTest, APressOnABannerOpensItsPageAndIsKeptFromTheGame) {
    ShowBanner();
    const services::BannerOnScreen shown = Screen().Banners().front();
    // The origin is the banner's lower left corner, so adding half the size gives its centre.
    const GameSaw saw = Tap(shown.origin + shown.size * 0.5f);
    EXPECT_FALSE(saw.press);
    EXPECT_FALSE(saw.release);
    EXPECT_THAT(OpenedUrls().Entries(), ElementsAre(shown.creative.url));
    EXPECT_EQ(shown.creative.url, kAdvertiserUrl);
    EXPECT_THAT(events, ElementsAre("opening"));
}

TEST_F(AdScreenPointerTest, APressBesideTheBannerWithNoFullScreenAdIsTheGames) {
    ShowBanner();
    const services::BannerOnScreen shown = Screen().Banners().front();
    // One point lies 5 pixels above the banner and the other 5 pixels to its left at half its
    // height. Both heights count from y = 0, where a banner at the bottom rests.
    for (const Vector2 at : {Vector2{shown.origin.x + shown.size.x * 0.5f, shown.size.y + 5.0f},
                             Vector2{shown.origin.x - 5.0f, shown.size.y * 0.5f}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        const GameSaw saw = Tap(at);
        EXPECT_TRUE(saw.press);
        EXPECT_TRUE(saw.release);
        // The game has to get the position as well as the press, unchanged by the overlay.
        EXPECT_EQ(engine->GetInput().PointerPosition(), at);
    }
    EXPECT_TRUE(OpenedUrls().Empty());
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
