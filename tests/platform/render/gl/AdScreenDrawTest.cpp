/*
 * Draws simulated ads through a real GL window and samples single points of the captured frames.
 * SetUp configures network A from JSON and waits until it has started; a test then loads an ad,
 * runs frames until it is filled, shows it and draws. Sample positions come from the same layout
 * functions as the ads, in screen pixels from the bottom-left. Colours are compared with the
 * creative's background, while text and buttons are recognised by their brightness.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "platform/engine/JsonValues.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "platform/services/adnetworks/AdScreenLayout.h"
#include "platform/services/adnetworks/NetworkABannerView.h"
#include "platform/services/adnetworks/NetworkAInterstitialAd.h"
#include "platform/services/adnetworks/NetworkARewardedAd.h"
#include "platform/services/adnetworks/NetworkASdk.h"
#include "support/FreshAdNetworks.h"
#include "support/FreshDeviceBridge.h"
#include "support/GlSceneTest.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

const std::string kUnit = "ca-app-pub-1234567890123456/1234567890";
// Allowed difference per colour channel on a scale of 0 to 1, about 15 steps of an 8-bit channel.
constexpr float kTolerance = 0.06f;

// Network A filling every load at once, its ads drawn by the window over an empty scene.
class AdScreenDrawTest : public testsupport::GlSceneTest {
protected:
    void SetUp() override {
        testsupport::GlSceneTest::SetUp();
        // The base SetUp can skip or fail, and returning from it does not stop this function, so
        // the engine must not be used in that case.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine::AdNetworkSettings settings;
        const auto faults = engine::ApplyAdNetworkSettings(
            nlohmann::json::parse(R"({"screen": {"interstitialCloseSeconds": 3, "videoSeconds": 15,
                "videoCloseSeconds": 5}, "networks": {"A": {"fill": 1, "latencySeconds": 0.1, "startSeconds": 0.1}}})"),
            settings);
        // The parser reports problems as a list instead of throwing them here, so a misspelt
        // setting would otherwise leave a default in place.
        ASSERT_TRUE(faults.empty());
        engine::AdNetworkSimulator::Configure(settings, 1);
        engine::NetworkASdk::Initialize({});
        // Starting takes 0.1 seconds of engine time, which these frames have to cover; the next
        // line confirms that they did.
        engine->RunFrames(30);
        ASSERT_TRUE(engine::AdNetworkSimulator::Of(engine::AdNetwork::A).Started());
    }

    Vector2 ScreenSize() const {
        return {static_cast<float>(engine->GetScreen().Width()),
                static_cast<float>(engine->GetScreen().Height())};
    }
    engine::FullScreenAdLayout Layout() const { return engine::LayoutFullScreenAd(ScreenSize()); }
    engine::AdScreen& Screen() { return engine::AdScreen::Instance(); }
    // The creative's colours depend on network and unit, so this must use the same unit as the ads
    // in the tests.
    Color Background() const { return engine::ColoursOf(engine::AdNetwork::A, kUnit).background; }

    // The brightest of a grid of points over `rect`: text and buttons are light, their grounds dark.
    float Brightest(const render::Image& frame, const Rect& rect) {
        float brightest = 0.0f;
        // Running from 1 to 11 out of 12 gives 121 points, none on the rect's edge, where a
        // neighbouring colour could blend in.
        for (int i = 1; i < 12; ++i) {
            for (int j = 1; j < 12; ++j) {
                const Vector2 point = rect.min + Vector2{rect.Size().x * static_cast<float>(i) / 12.0f,
                                                         rect.Size().y * static_cast<float>(j) / 12.0f};
                brightest = std::max(brightest, testsupport::Brightness(PixelAt(frame, point)));
            }
        }
        return brightest;
    }

    // Alpha is left out, since what is compared is the visible colour.
    static void ExpectNear(Color seen, Color expected) {
        EXPECT_NEAR(seen.r, expected.r, kTolerance);
        EXPECT_NEAR(seen.g, expected.g, kTolerance);
        EXPECT_NEAR(seen.b, expected.b, kTolerance);
    }

    testsupport::FreshAdNetworks networks;
    testsupport::FreshDeviceBridge device;
};

TEST_F(AdScreenDrawTest, ABannerIsAStripOfItsCreativeAcrossTheBottomAndNothingAboveIt) {
    engine::NetworkABannerView banner(kUnit, engine::NetworkAAdSize::Banner(),
                                      engine::NetworkAAdPosition::Bottom);
    banner.LoadAd();
    // The load has a latency of 0.1 seconds, so the banner is shown after frames in which it can
    // be filled.
    engine->RunFrames(30);
    banner.Show();
    engine->RunFrames(2);
    ASSERT_EQ(Screen().Banners().size(), 1u);
    const engine::BannerOnScreen placed = Screen().Banners().front();
    const render::Image frame = Draw();
    // Sample points are given as shares of the banner's height, so they stay on the same part of
    // the strip at any screen size.
    const float h = placed.size.y;
    // Right of the text, below the "Ad" badge: the creative's own ground.
    ExpectNear(PixelAt(frame, {placed.origin.x + placed.size.x - 0.5f * h, placed.origin.y + 0.15f * h}),
               Background());
    // Higher up in the same column lies the badge, whose yellow differs clearly from the ground
    // below it.
    ExpectNear(PixelAt(frame, {placed.origin.x + placed.size.x - 0.5f * h, placed.origin.y + 0.8f * h}),
               {0.98f, 0.8f, 0.2f, 1.0f});
    const Color above = PixelAt(frame, {placed.origin.x + 0.5f * placed.size.x, placed.origin.y + h + 4.0f});
    // Differences in red and blue are added, so a clear change in either is enough to show that
    // the strip has ended.
    EXPECT_GT(std::abs(above.r - Background().r) + std::abs(above.b - Background().b), 0.2f)
        << "the strip ends at the banner's height";
}

TEST_F(AdScreenDrawTest, AnInterstitialCoversTheScreenAndItsCloseButtonShowsOnlyOnceItIsUp) {
    engine::NetworkAInterstitialAd ad(kUnit);
    ad.LoadAd();
    engine->RunFrames(30);
    ASSERT_TRUE(ad.Show());
    engine->RunFrames(2);
    const engine::FullScreenAdLayout layout = Layout();
    render::Image frame = Draw();
    // This point near the left edge lies on bare background, clear of text and artwork. The same
    // point is read again after closing.
    ExpectNear(PixelAt(frame, {0.05f * ScreenSize().x, 0.3f * ScreenSize().y}), Background());
    ASSERT_FALSE(Screen().CloseButtonShown());
    // Brightest finds the lightest sample, so a low value means that no sampled point met a light
    // button.
    EXPECT_LT(Brightest(frame, layout.closeButton), 0.5f) << "no close button yet";
    EXPECT_GT(Brightest(frame, layout.action), 0.7f) << "the call to action is drawn";

    // The configured close delay is 3 seconds and some frames have already passed since Show, so
    // the button is due by now.
    engine->RunSeconds(3.0);
    ASSERT_TRUE(Screen().CloseButtonShown());
    frame = Draw();
    EXPECT_GT(Brightest(frame, layout.closeButton), 0.8f) << "the close button's cross";
    // The press has to be accepted, or the check below would look at an ad that is still open.
    ASSERT_TRUE(Screen().PressClose());
    engine->RunFrames(2);
    frame = Draw();
    EXPECT_GT(
        std::abs(PixelAt(frame, {0.05f * ScreenSize().x, 0.3f * ScreenSize().y}).b - Background().b) +
            std::abs(PixelAt(frame, {0.05f * ScreenSize().x, 0.3f * ScreenSize().y}).r - Background().r),
        0.1f)
        << "gone once closed";
}

TEST_F(AdScreenDrawTest, ARewardedVideoCountsItsSecondsDownThenOffersItsClose) {
    engine::NetworkARewardedAd ad(kUnit);
    ad.LoadAd();
    engine->RunFrames(30);
    ASSERT_TRUE(ad.Show());
    engine->RunFrames(2);
    const engine::FullScreenAdLayout layout = Layout();
    // Adds up 800 samples taken at the centres of a 40 by 20 grid. The sum changes with the shape
    // of the digits, whereas the brightest point would be much the same for any number.
    const auto countdownSum = [&](const render::Image& frame) {
        float sum = 0.0f;
        for (int i = 0; i < 40; ++i) {
            for (int j = 0; j < 20; ++j) {
                sum += testsupport::Brightness(PixelAt(
                    frame, layout.countdown.min +
                               Vector2{layout.countdown.Size().x * (static_cast<float>(i) + 0.5f) / 40.0f,
                                       layout.countdown.Size().y * (static_cast<float>(j) + 0.5f) / 20.0f}));
            }
        }
        return sum;
    };
    const render::Image early = Draw();
    EXPECT_GT(Brightest(early, layout.countdown), 0.8f) << "the seconds left, light on their dark box";
    // Two pixels in from the corner is the box itself, away from the digits.
    EXPECT_LT(testsupport::Brightness(PixelAt(early, layout.countdown.min + Vector2{2.0f, 2.0f})), 0.3f);
    EXPECT_LT(Brightest(early, layout.closeButton), 0.5f);
    // Six seconds is past the close delay of 5 but well short of the video's 15, so countdown and
    // close button are both up.
    engine->RunSeconds(6.0);
    const render::Image later = Draw();
    EXPECT_NE(countdownSum(early), countdownSum(later)) << "the count went down";
    EXPECT_GT(Brightest(later, layout.closeButton), 0.8f)
        << "a video may be closed early, forfeiting the reward";
    // Together with the 6 seconds before, this makes 16, past the end of the video.
    engine->RunSeconds(10.0);
    ASSERT_LE(Screen().VideoSecondsLeft(), 0.0);
    // With the countdown's box gone, its centre shows the creative's own ground.
    ExpectNear(PixelAt(Draw(), layout.countdown.Center()), Background());
    EXPECT_NE(countdownSum(Draw()), countdownSum(later)) << "no countdown once the video has ended";
}

}  // namespace
