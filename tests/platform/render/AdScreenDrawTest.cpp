/*
 * Checks on a headless engine, without reading pixels, that the texts of a banner and of a
 * rewarded video stay in the parts of the ad laid out for them. A test loads an ad from the
 * simulated network, runs frames until it is there, and has the shared ad screen drawn into a draw
 * list. The font quads of that list become rects, which are compared with the layout computed for
 * the same banner or screen size.
 */
#include "platform/render/AdScreenDraw.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/QuickAdNetworks.h"
#include "platform/render/UiDrawList.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "platform/services/adnetworks/AdScreenLayout.h"
#include "platform/services/adnetworks/NetworkABannerView.h"
#include "platform/services/adnetworks/NetworkARewardedAd.h"
#include "platform/services/adnetworks/NetworkASdk.h"
#include "support/EngineFixture.h"

namespace {

using engine::Rect;
using rendertest::kUnitA;

// Far longer than a banner's line or a full-screen ad's title at their sizes.
const std::string kLongAdvertiser = "The Very Long Named Puzzle And Garden Adventure Company Worldwide";
// A glyph's quad may reach this far past its text's rect in rounding.
constexpr float kSlack = 0.5f;

// True if the glyph lies wholly inside the rect, give or take the slack on each side: for a rect
// from x 10 to 110, a glyph from 9.6 to 110.4 is held and one starting at 9.4 is not.
bool Holds(const Rect& rect, const Rect& glyph) {
    return glyph.min.x >= rect.min.x - kSlack && glyph.max.x <= rect.max.x + kSlack &&
           glyph.min.y >= rect.min.y - kSlack && glyph.max.y <= rect.max.y + kSlack;
}

// The ads drawn into a draw list on a headless engine, with the UI's font.
class AdScreenDrawTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        render::FontAtlasResult loaded = render::FontAtlas::Load(render::kUiFontFile);
        ASSERT_NE(loaded.atlas, nullptr) << loaded.error;
        font = std::move(loaded.atlas);
        // The simulator takes its settings before the SDK starts, as the start delay is one of
        // them.
        services::AdNetworkSimulator::Configure(rendertest::QuickNetworkA(kLongAdvertiser), 1);
        services::NetworkASdk::Initialize({});
    }

    // The ads are destroyed before the base fixture tears down; left to the destruction of the
    // members, they would go only after it.
    void TearDown() override {
        banner.reset();
        rewarded.reset();
        EngineTest::TearDown();
    }

    // Runs at most 100 frames, fewer if `done` holds sooner. `done` is asked once more for the
    // result, so a condition must stay true once it has turned true.
    bool RunUntil(const std::function<bool()>& done) {
        constexpr int kPatienceFrames = 100;
        for (int frame = 0; frame < kPatienceFrames && !done(); ++frame) {
            Frames(1);
        }
        return done();
    }

    engine::Vector2 ScreenSize() {
        const engine::Screen& screen = engine->GetScreen();
        return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    }

    // The rects of the glyphs drawn.
    std::vector<Rect> Glyphs() {
        render::UiDrawList list;
        render::AddAdScreen(services::AdScreen::Instance(), ScreenSize(), font.get(), list);
        std::vector<Rect> glyphs;
        for (const render::UiDraw& draw : list.Draws()) {
            if (draw.texture != render::UiTexture::Font) {
                continue;
            }
            // Six corners a quad, its lower-left first and its upper-right third.
            for (size_t v = draw.firstVertex; v < draw.firstVertex + draw.vertexCount; v += 6) {
                // A draw with first vertex 12 and 12 vertices gives two quads, read from vertices
                // 12 and 14, then 18 and 20.
                const render::UiVertex& low = list.Vertices()[v];
                const render::UiVertex& high = list.Vertices()[v + 2];
                glyphs.push_back({{low.x, low.y}, {high.x, high.y}});
            }
        }
        return glyphs;
    }

    // Every glyph inside one of `places`, and some inside each.
    void ExpectEachInPlace(const std::vector<Rect>& glyphs, const std::vector<Rect>& places) {
        ASSERT_FALSE(glyphs.empty());
        std::vector<int> held(places.size(), 0);
        for (const Rect& glyph : glyphs) {
            bool placed = false;
            // A glyph counts for the first place that holds it, so the order of the places matters
            // only where they overlap.
            for (size_t i = 0; i < places.size() && !placed; ++i) {
                placed = Holds(places[i], glyph);
                held[i] += placed ? 1 : 0;
            }
            EXPECT_TRUE(placed) << "a glyph at " << glyph.min.x << ", " << glyph.min.y << " to "
                                << glyph.max.x << ", " << glyph.max.y << " runs out of its place";
        }
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_GT(held[i], 0) << "place " << i << " has no text";
        }
    }

    std::unique_ptr<render::FontAtlas> font;
    std::optional<services::NetworkABannerView> banner;
    std::optional<services::NetworkARewardedAd> rewarded;
};

TEST_F(AdScreenDrawTest, ALongAdvertiserNameShrinksToItsLineOfTheBannerClearOfTheBadge) {
    banner.emplace(kUnitA, services::NetworkAAdSize::Banner(), services::NetworkAAdPosition::Bottom);
    banner->LoadAd();
    ASSERT_TRUE(RunUntil([] { return !services::AdScreen::Instance().Banners().empty(); }));
    const services::BannerOnScreen shown = services::AdScreen::Instance().Banners().front();
    // Laid out from the banner's own rect on the screen, so that the places share the coordinates
    // of the glyphs.
    const services::BannerAdLayout layout = services::LayoutBanner({shown.origin, shown.origin + shown.size});
    ExpectEachInPlace(Glyphs(), {layout.icon, layout.badge, layout.advertiser, layout.network});
}

TEST_F(AdScreenDrawTest, AVideosTextsKeepToTheirPartsOfTheScreen) {
    rewarded.emplace(kUnitA);
    rewarded->LoadAd();
    ASSERT_TRUE(RunUntil([this] { return rewarded->IsLoaded(); }));
    ASSERT_TRUE(rewarded->Show());
    // Two of the video's six seconds: the close button is up and about four seconds are left to
    // count, so all seven places below have text.
    Seconds(rendertest::kVideoCloseSeconds);
    ASSERT_TRUE(services::AdScreen::Instance().CloseButtonShown());
    ASSERT_GT(services::AdScreen::Instance().VideoSecondsLeft(), 0.0) << "the countdown is drawn too";
    const services::FullScreenAdLayout layout = services::LayoutFullScreenAd(ScreenSize());
    ExpectEachInPlace(Glyphs(), {layout.badge, layout.headerTitle, layout.countdown, layout.closeButton,
                                 layout.artwork, layout.title, layout.action});
}

}  // namespace
