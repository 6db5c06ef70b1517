#include "platform/render/AdScreenDraw.h"

#include <cmath>
#include <string>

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
constexpr float kBannerTextShare = 0.38f;

Rect Inset(const Rect& rect, float by) {
    return {{rect.min.x + by, rect.min.y + by}, {rect.max.x - by, rect.max.y - by}};
}

std::string NetworkTitle(engine::AdNetwork network) {
    return "Ad - network " + std::string(engine::AdNetworkName(network));
}

std::string ActionText(engine::AdFormat format) {
    return format == engine::AdFormat::Rewarded ? "Play now" : "Install";
}

class Painter {
public:
    Painter(UiDrawList& list, const FontAtlas* font) : m_list(list), m_font(font) {}

    void Box(const Rect& rect, Color color) { m_list.AddRect(rect, color); }
    void Text(const std::string& text, const Rect& rect, float pixels, Color color,
              TextAlignment alignment = TextAlignment::Center) {
        if (m_font != nullptr) {
            m_list.AddText(text, rect, pixels, alignment, color, *m_font);
        }
    }

private:
    UiDrawList& m_list;
    const FontAtlas* m_font;
};

void DrawBanner(const engine::BannerOnScreen& banner, Painter& paint) {
    const engine::CreativeColours colours = engine::ColoursOf(banner.network, banner.unitId);
    const Rect strip{banner.origin, banner.origin + banner.size};
    const float h = banner.size.y;
    const float textPixels = kBannerTextShare * h;
    paint.Box(strip, colours.background);
    const Rect icon{{strip.min.x + 0.15f * h, strip.min.y + 0.15f * h},
                    {strip.min.x + 0.85f * h, strip.max.y - 0.15f * h}};
    paint.Box(icon, colours.accent);
    paint.Text(banner.creative.advertiser.substr(0, 1), icon, 0.5f * h, kLightText);
    const Rect badge{{strip.max.x - 0.9f * h, strip.max.y - 0.42f * h},
                     {strip.max.x - 0.1f * h, strip.max.y - 0.06f * h}};
    paint.Box(badge, kBadgeColor);
    paint.Text("Ad", badge, 0.26f * h, colours.text);
    const Rect words{{icon.max.x + 0.2f * h, strip.min.y}, {badge.min.x - 0.1f * h, strip.max.y}};
    paint.Text(
        banner.creative.advertiser + " - network " + std::string(engine::AdNetworkName(banner.network)),
        words, textPixels, colours.text, TextAlignment::Left);
}

void DrawFullScreen(const engine::AdScreen& ads, const engine::FullScreenAdOnScreen& ad, engine::Vector2 size,
                    Painter& paint) {
    const engine::FullScreenAdLayout layout = engine::LayoutFullScreenAd(size);
    const engine::CreativeColours colours = engine::ColoursOf(ad.network, ad.unitId);
    paint.Box(layout.screen, colours.background);
    paint.Box(layout.header, kHeaderColor);
    paint.Text(NetworkTitle(ad.network), layout.header, layout.textPixels, kLightText);
    if (ad.format == engine::AdFormat::Rewarded && ads.VideoSecondsLeft() > 0.0) {
        const int seconds = static_cast<int>(std::ceil(ads.VideoSecondsLeft()));
        paint.Box(layout.countdown, kAdButtonColor);
        paint.Text(std::to_string(seconds) + " s", layout.countdown, layout.textPixels, kLightText);
    }
    if (ads.CloseButtonShown()) {
        paint.Box(layout.closeButton, kAdButtonColor);
        paint.Text("X", layout.closeButton, layout.textPixels * 1.2f, kLightText);
    }
    paint.Box(layout.artwork, colours.accent);
    paint.Box(Inset(layout.artwork, 0.12f * layout.artwork.Size().x), colours.background);
    paint.Text(ad.creative.advertiser.substr(0, 1), layout.artwork, 0.4f * layout.artwork.Size().y,
               colours.text);
    paint.Text(ad.creative.advertiser, layout.title, layout.titlePixels, colours.text);
    paint.Box(layout.action, colours.accent);
    paint.Text(ActionText(ad.format), layout.action, layout.titlePixels, kLightText);
}

}  // namespace

void AddAdScreen(const engine::AdScreen& ads, engine::Vector2 screenSize, const FontAtlas* font,
                 UiDrawList& list) {
    Painter paint(list, font);
    for (const engine::BannerOnScreen& banner : ads.Banners()) {
        DrawBanner(banner, paint);
    }
    if (const engine::FullScreenAdOnScreen* ad = ads.FullScreen()) {
        DrawFullScreen(ads, *ad, screenSize, paint);
    }
}

}  // namespace render
