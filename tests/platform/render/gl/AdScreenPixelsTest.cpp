/*
 * Draws a banner, an interstitial and a rewarded video into a GL window and checks the colours of
 * the captured frames. A test shows an ad from the simulated network, reads its moments from the
 * shared ad screen, and captures frames on either side of them. Each captured frame is then judged
 * by the share of a layout rect's pixels that have an expected colour, or by the summed brightness
 * where drawn text must change or stay. Time only moves forward with the frames, so a test must
 * take its captures in order of time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Rect.h"
#include "platform/render/AdScreenDraw.h"
#include "platform/render/Image.h"
#include "platform/render/QuickAdNetworks.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "platform/services/adnetworks/AdScreenLayout.h"
#include "platform/services/adnetworks/NetworkABannerView.h"
#include "platform/services/adnetworks/NetworkAInterstitialAd.h"
#include "platform/services/adnetworks/NetworkARewardedAd.h"
#include "platform/services/adnetworks/NetworkASdk.h"
#include "support/GlSceneTest.h"
#include "support/PixelBox.h"

namespace {

using engine::Color;
using engine::Rect;
using rendertest::kUnitA;
using rendertest::kVideoSeconds;
using services::AdNetwork;

// Bounds the wait for an ad, so that one that never loads fails its test instead of hanging it.
constexpr int kPatienceFrames = 600;
// Per channel, for colours read back from 8-bit pixels.
constexpr float kTolerance = 0.03f;
// Set to a file name, the interstitial's frame is written there as the README's picture.
constexpr const char* kPictureVariable = "KALO_AD_PICTURE";

// Compares red, green and blue only. The tolerance lets 8-bit values differ by 7 of 255 levels
// (0.027) but not by 8 (0.031).
bool Near(Color pixel, Color expected) {
    return std::abs(pixel.r - expected.r) <= kTolerance && std::abs(pixel.g - expected.g) <= kTolerance &&
           std::abs(pixel.b - expected.b) <= kTolerance;
}

// The ad networks' stand-ins drawing into a GL window: rects are in screen pixels from the bottom-left,
// as the ad screen lays them out, and are read back from the captured frame.
class AdScreenPixelsTest : public testsupport::GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be looked for here before the rest of the setup goes on.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        services::AdNetworkSimulator::Configure(rendertest::QuickNetworkA("Puzzle Garden"), 1);
        services::NetworkASdk::Initialize({});
    }

    // Resetting an ad that a test never made does nothing, so one teardown serves every test. The
    // ads go before the base fixture is torn down.
    void TearDown() override {
        banner.reset();
        interstitial.reset();
        rewarded.reset();
        GlSceneTest::TearDown();
    }

    services::AdScreen& Screen() { return services::AdScreen::Instance(); }
    double RealNow() const { return engine->Time().RealTime(); }
    double FrameSeconds() const { return engine->Settings().frameSeconds; }
    engine::Vector2 ScreenSize() const {
        const engine::Screen& screen = engine->GetScreen();
        return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    }

    // Runs frames without capturing them and asks `done` once more at the end, so the result is
    // false only if the condition does not hold after the last frame.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kPatienceFrames && !done(); ++frame) {
            engine->RunFrame();
        }
        return done();
    }

    // Draws frames up to the last one before `at`.
    render::Image DrawUntilJustBefore(double at) {
        // The margin of two frames leaves room for the frame that Draw() adds. With frames of 0.02
        // s and `at` at 2 s, the loop ends at 1.96 s or just after, and the capture still falls
        // before 2 s.
        while (RealNow() + 2.0 * FrameSeconds() < at) {
            engine->RunFrame();
        }
        return Draw();
    }

    // Draws frames up to the first one at or after `at`.
    render::Image DrawUntil(double at) {
        // One frame is captured even if `at` has already passed, so there is always an image to
        // return. The loop ends because drawing moves the clock on.
        render::Image frame = Draw();
        while (RealNow() < at) {
            frame = Draw();
        }
        return frame;
    }

    // The pixels of `image` inside `rect`, one pixel in from its edges so that none is a blend.
    testsupport::PixelBox BoxOf(const Rect& rect, const render::Image& image) const {
        // The rect counts from the bottom and the image's rows from the top, so the rect's upper
        // edge gives the box's top. In an image of 800 by 600 at the screen's own size, a rect
        // with x 10 to 110 and y 0 to 100 gives left 11, right 109, top 501 and bottom 599. The
        // scale factors cover an image whose size differs from the screen's.
        const engine::Vector2 size = ScreenSize();
        const float sx = static_cast<float>(image.width) / size.x;
        const float sy = static_cast<float>(image.height) / size.y;
        return {static_cast<int>(std::ceil(rect.min.x * sx)) + 1, static_cast<int>(rect.max.x * sx) - 1,
                static_cast<int>(std::ceil(static_cast<float>(image.height) - rect.max.y * sy)) + 1,
                static_cast<int>(static_cast<float>(image.height) - rect.min.y * sy) - 1};
    }

    // The share of the pixels inside `rect` that show `colour`.
    double ShareOf(Color colour, const Rect& rect, const render::Image& image) const {
        // The box's right and bottom are exclusive, so a box from 11 to 109 has 98 columns.
        const testsupport::PixelBox box = BoxOf(rect, image);
        int matching = 0;
        int all = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                matching += Near(image.At(x, y), colour) ? 1 : 0;
                ++all;
            }
        }
        // Without this, a rect too thin to leave any pixel would give a share of 0 and satisfy the
        // checks that expect a colour to be absent.
        EXPECT_GT(all, 0) << "an empty rect reads nothing";
        return all > 0 ? static_cast<double>(matching) / all : 0.0;
    }

    // The brightness of all the pixels inside `rect`, which changes with the text drawn there.
    double InkOf(const Rect& rect, const render::Image& image) const {
        // Only sums over the same rect can be compared. Equal pixels are added in the same order
        // and so give exactly equal sums, which lets the tests compare them without a tolerance.
        const testsupport::PixelBox box = BoxOf(rect, image);
        double sum = 0.0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                sum += testsupport::Brightness(image.At(x, y));
            }
        }
        return sum;
    }

    services::FullScreenAdLayout Layout() const { return services::LayoutFullScreenAd(ScreenSize()); }
    // The colours are looked up by network and ad unit, so this holds only for ads made with
    // kUnitA.
    Color Background() const { return services::ColoursOf(AdNetwork::A, kUnitA).background; }

    std::optional<services::NetworkABannerView> banner;
    std::optional<services::NetworkAInterstitialAd> interstitial;
    std::optional<services::NetworkARewardedAd> rewarded;
};

TEST_F(AdScreenPixelsTest, ABottomBannerFillsItsMeasuredHeightWithItsCreativeAndNothingAbove) {
    banner.emplace(kUnitA, services::NetworkAAdSize::Banner(), services::NetworkAAdPosition::Bottom);
    bool loaded = false;
    banner->Events().OnAdLoaded = [&loaded](const services::NetworkAEventSender&) { loaded = true; };
    banner->LoadAd();
    ASSERT_TRUE(RunUntil([&loaded] { return loaded; }));
    banner->Show();
    const render::Image frame = Draw();
    ASSERT_GT(frame.width, 0);

    const float height = banner->GetHeightInPixels();
    const float width = banner->GetWidthInPixels();
    ASSERT_GT(height, 0.0f);
    // The banner is expected in the middle of the screen's width: one 640 wide on a screen of 800
    // runs from 80 to 720.
    const float left = (ScreenSize().x - width) * 0.5f;
    const float right = left + width;
    // Clear of the icon, the badge and the words.
    const float edge = 0.12f * height;
    // The strips at the ends and along the bottom hold nothing but background, hence the high
    // share. The whole banner also holds the icon, badge and words, so it needs only 0.6.
    const Color background = Background();
    EXPECT_GT(ShareOf(background, {{left, 0.0f}, {left + edge, height}}, frame), 0.98) << "left end";
    EXPECT_GT(ShareOf(background, {{right - edge, 0.0f}, {right, height}}, frame), 0.98) << "right end";
    EXPECT_GT(ShareOf(background, {{left, 0.0f}, {right, edge}}, frame), 0.98) << "along the bottom";
    EXPECT_GT(ShareOf(background, {{left, 0.0f}, {right, height}}, frame), 0.6) << "the whole strip";
    EXPECT_EQ(ShareOf(background, {{left, height + 1.0f}, {right, 2.0f * height}}, frame), 0.0)
        << "above the banner";
    // Needs a window clearly wider than the banner; otherwise no pixel is left beside it and
    // ShareOf fails the test.
    EXPECT_EQ(ShareOf(background, {{0.0f, 0.0f}, {left - 1.0f, height}}, frame), 0.0) << "beside the banner";
}

TEST_F(AdScreenPixelsTest, AnInterstitialCoversTheScreenAndShowsItsCloseButtonOnlyOnceItIsUp) {
    interstitial.emplace(kUnitA);
    interstitial->LoadAd();
    ASSERT_TRUE(RunUntil([this] { return interstitial->IsLoaded(); }));
    ASSERT_TRUE(interstitial->Show());
    const services::FullScreenAdOnScreen* shown = Screen().FullScreen();
    ASSERT_NE(shown, nullptr);
    // The times are copied at once, so nothing below depends on the pointer while frames go on
    // running.
    const double closeAt = shown->closeButtonAt;
    const services::FullScreenAdLayout layout = Layout();
    // Between the header and the artwork, and between the title and the call to action.
    const Rect above{{0.0f, layout.artwork.max.y + 1.0f}, {layout.screen.max.x, layout.header.min.y - 1.0f}};
    const Rect below{{0.0f, layout.action.max.y + 1.0f}, {layout.screen.max.x, layout.title.min.y - 1.0f}};

    // This capture has to come first, as the clock cannot go back to a moment without the button.
    const render::Image before = DrawUntilJustBefore(closeAt);
    ASSERT_GT(before.width, 0);
    ASSERT_FALSE(Screen().CloseButtonShown());
    EXPECT_GT(ShareOf(Background(), above, before), 0.99);
    EXPECT_GT(ShareOf(Background(), below, before), 0.99);
    EXPECT_EQ(ShareOf(render::kAdButtonColor, layout.closeButton, before), 0.0);

    const render::Image after = DrawUntil(closeAt);
    ASSERT_TRUE(Screen().CloseButtonShown());
    // The cross covers part of the button, so its colour cannot fill the whole rect.
    EXPECT_GT(ShareOf(render::kAdButtonColor, layout.closeButton, after), 0.6) << "the box around its cross";
    EXPECT_GT(ShareOf(Background(), above, after), 0.99);

    // Runs only if the variable is set; an ordinary run writes no file.
    if (const char* picture = std::getenv(kPictureVariable)) {
        EXPECT_EQ(render::WritePng(picture, after), "");
    }
}

TEST_F(AdScreenPixelsTest, ARewardedVideoCountsDownItsSecondsThenShowsOnlyItsCloseButton) {
    rewarded.emplace(kUnitA);
    rewarded->LoadAd();
    ASSERT_TRUE(RunUntil([this] { return rewarded->IsLoaded(); }));
    ASSERT_TRUE(rewarded->Show());
    const services::FullScreenAdOnScreen* shown = Screen().FullScreen();
    ASSERT_NE(shown, nullptr);
    const double shownAt = shown->shownAt;
    const double closeAt = shown->closeButtonAt;
    const double endsAt = shownAt + shown->videoSeconds;
    const services::FullScreenAdLayout layout = Layout();
    const Rect countdown = layout.countdown;

    // Two frames in the video's first second read the same; one four seconds on reads less.
    const render::Image first = DrawUntil(shownAt + 0.2);
    ASSERT_GT(first.width, 0);
    // At 0.2 s there are 5.8 s left and at 0.8 s there are 5.2 s, and both round up to 6, so the
    // two frames must show the same number.
    EXPECT_EQ(std::ceil(Screen().VideoSecondsLeft()), kVideoSeconds);
    EXPECT_GT(ShareOf(render::kAdButtonColor, countdown, first), 0.5);
    EXPECT_EQ(ShareOf(render::kAdButtonColor, layout.closeButton, first), 0.0);
    const render::Image sameSecond = DrawUntil(shownAt + 0.8);
    EXPECT_EQ(InkOf(countdown, sameSecond), InkOf(countdown, first));

    // The close button comes up 2 s into the 6 s video, so about 4 s are left and both boxes are
    // drawn.
    const render::Image closable = DrawUntil(closeAt);
    ASSERT_TRUE(Screen().CloseButtonShown());
    ASSERT_GT(Screen().VideoSecondsLeft(), 0.0);
    EXPECT_GT(ShareOf(render::kAdButtonColor, layout.closeButton, closable), 0.6);
    EXPECT_GT(ShareOf(render::kAdButtonColor, countdown, closable), 0.5) << "the video still counts down";

    const render::Image later = DrawUntil(shownAt + 4.2);
    // At 4.2 s there are 1.8 s left, which rounds up to 2, the same as 6 - 4.
    EXPECT_EQ(std::ceil(Screen().VideoSecondsLeft()), kVideoSeconds - 4.0f);
    EXPECT_NE(InkOf(countdown, later), InkOf(countdown, first)) << "a new number";

    const render::Image ended = DrawUntil(endsAt);
    // The time left stops at exactly zero and does not go negative, and the countdown's box goes
    // with it while the close button stays.
    ASSERT_EQ(Screen().VideoSecondsLeft(), 0.0);
    EXPECT_EQ(ShareOf(render::kAdButtonColor, countdown, ended), 0.0);
    EXPECT_GT(ShareOf(render::kAdButtonColor, layout.closeButton, ended), 0.6);
}

}  // namespace
