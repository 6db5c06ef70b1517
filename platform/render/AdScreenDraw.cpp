/*
 * Turns the current state of the ads into boxes and lines of text in a UI draw list. AddAdScreen
 * goes through the banners and then the full-screen ad, if there is one. Both kinds get their
 * rectangles from the layout functions and their colours from the ad's network and unit id, and
 * nothing is kept between calls. The order of the calls matters, because boxes and text added
 * later are meant to lie over earlier ones.
 */
#include "platform/render/AdScreenDraw.h"

#include <cmath>
#include <string>

#include "platform/render/FontAtlas.h"
#include "platform/render/UiDrawList.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "platform/services/adnetworks/AdScreenLayout.h"

namespace render {

namespace {

using engine::Color;
using engine::Rect;
using engine::TextAlignment;

constexpr Color kHeaderColor{0.05f, 0.05f, 0.07f, 0.85f};
constexpr Color kLightText{0.96f, 0.96f, 0.98f, 1.0f};
// The "Ad" badge every ad carries, as stores require.
constexpr Color kBadgeColor{0.98f, 0.8f, 0.2f, 1.0f};
// Letter size as a share of the icon's height: an icon 50 high gets a letter of 35.
constexpr float kIconLetterShare = 0.7f;
// Frame thickness as a share of the artwork's width, taken off every side: artwork 300 wide gets a
// frame of 36 and keeps 228 inside it.
constexpr float kArtworkFrameShare = 0.12f;
constexpr float kArtworkLetterShare = 0.4f;
constexpr float kCloseCrossScale = 1.2f;

// Moves all four sides inwards, so width and height each shrink by twice `by`, which must stay
// below half the shorter side.
Rect Inset(const Rect& rect, float by) {
    return {{rect.min.x + by, rect.min.y + by}, {rect.max.x - by, rect.max.y - by}};
}

std::string NetworkName(services::AdNetwork network) {
    return "network " + std::string(services::AdNetworkName(network));
}

std::string ActionText(services::AdFormat format) {
    return format == services::AdFormat::Rewarded ? "Play now" : "Install";
}

// Binds the list and the font for one drawing pass. It owns neither, so both must outlive it.
class Painter {
public:
    Painter(UiDrawList& list, const FontAtlas* font) : m_list(list), m_font(font) {}

    void Box(const Rect& rect, Color color) { m_list.AddRect(rect, color); }
    // One line, made smaller where it would run out of its rect: an advertiser's name is any length.
    void Text(const std::string& text, const Rect& rect, float pixels, Color color,
              TextAlignment alignment = TextAlignment::Center) {
        // Without a font the text is left out, while the boxes are still drawn.
        if (m_font == nullptr) {
            return;
        }
        const float width = m_font->LineWidth(text, pixels);
        // Scales the size by the ratio of available to measured width: text 200 wide at 20 pixels
        // in a rect 100 wide is drawn at 10. Text that fits keeps its size.
        const float fitted = width > rect.Size().x ? pixels * rect.Size().x / width : pixels;
        m_list.AddText(text, rect, fitted, alignment, color, *m_font);
    }

private:
    UiDrawList& m_list;
    const FontAtlas* m_font;
};

void DrawBanner(const services::BannerOnScreen& banner, Painter& paint) {
    // The layout takes a rect given by two corners, so the far corner is computed from origin and
    // size.
    const services::BannerAdLayout layout =
        services::LayoutBanner({banner.origin, banner.origin + banner.size});
    const services::CreativeColours colours = services::ColoursOf(banner.network, banner.unitId);
    paint.Box(layout.strip, colours.background);
    paint.Box(layout.icon, colours.accent);
    // Taking the first character from position 0 is valid even for an empty name, which gives an
    // empty letter.
    paint.Text(banner.creative.advertiser.substr(0, 1), layout.icon, kIconLetterShare * layout.icon.Size().y,
               kLightText);
    paint.Box(layout.badge, kBadgeColor);
    paint.Text("Ad", layout.badge, layout.badgePixels, colours.text);
    paint.Text(banner.creative.advertiser, layout.advertiser, layout.advertiserPixels, colours.text,
               TextAlignment::Left);
    paint.Text(NetworkName(banner.network), layout.network, layout.networkPixels, colours.text,
               TextAlignment::Left);
}

void DrawFullScreen(const services::AdScreen& ads, const services::FullScreenAdOnScreen& ad,
                    engine::Vector2 size, Painter& paint) {
    const services::FullScreenAdLayout layout = services::LayoutFullScreenAd(size);
    const services::CreativeColours colours = services::ColoursOf(ad.network, ad.unitId);
    paint.Box(layout.screen, colours.background);
    paint.Box(layout.header, kHeaderColor);
    paint.Box(layout.badge, kBadgeColor);
    paint.Text("Ad", layout.badge, layout.textPixels, colours.text);
    paint.Text(NetworkName(ad.network), layout.headerTitle, layout.textPixels, kLightText,
               TextAlignment::Left);
    // The countdown belongs to rewarded ads alone and disappears when the time reaches zero.
    if (ad.format == services::AdFormat::Rewarded && ads.VideoSecondsLeft() > 0.0) {
        // Rounded up, so 4.2 seconds left reads "5 s" and 0.3 reads "1 s"; with the test above,
        // the label does not show 0.
        const int seconds = static_cast<int>(std::ceil(ads.VideoSecondsLeft()));
        paint.Box(layout.countdown, kAdButtonColor);
        paint.Text(std::to_string(seconds) + " s", layout.countdown, layout.textPixels, colours.text);
    }
    // The ad screen decides when closing is allowed; this code only asks, independently of the
    // countdown.
    if (ads.CloseButtonShown()) {
        paint.Box(layout.closeButton, kAdButtonColor);
        paint.Text("X", layout.closeButton, layout.textPixels * kCloseCrossScale, colours.text);
    }
    paint.Box(layout.artwork, colours.accent);
    // The smaller background box covers the middle of the accent box and leaves a band of accent
    // colour as the frame, so it has to come second.
    paint.Box(Inset(layout.artwork, kArtworkFrameShare * layout.artwork.Size().x), colours.background);
    paint.Text(ad.creative.advertiser.substr(0, 1), layout.artwork,
               kArtworkLetterShare * layout.artwork.Size().y, colours.text);
    paint.Text(ad.creative.advertiser, layout.title, layout.titlePixels, colours.text);
    paint.Box(layout.action, colours.accent);
    paint.Text(ActionText(ad.format), layout.action, layout.titlePixels, kLightText);
}

}  // namespace

void AddAdScreen(const services::AdScreen& ads, engine::Vector2 screenSize, const FontAtlas* font,
                 UiDrawList& list) {
    Painter paint(list, font);
    for (const services::BannerOnScreen& banner : ads.Banners()) {
        DrawBanner(banner, paint);
    }
    // Added after the banners so that it covers them; a null pointer means no full-screen ad is
    // showing.
    if (const services::FullScreenAdOnScreen* ad = ads.FullScreen()) {
        DrawFullScreen(ads, *ad, screenSize, paint);
    }
}

}  // namespace render
