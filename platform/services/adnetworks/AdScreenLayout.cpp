/*
 * Works out where the parts of an ad go, as fractions of the screen or of the banner strip, and
 * which colours a creative gets. The two layout functions and the colour function keep no state,
 * so equal arguments give equal results. That is what lets drawing and press handling lay out the
 * same ad separately and agree. Rectangles are built as a lower-left and an upper-right corner,
 * with y growing upwards.
 */
#include "platform/services/adnetworks/AdScreenLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace services {

namespace {

// Shares of the screen.
constexpr float kHeaderShare = 0.08f;
// A share of the width, though the header that holds the button is a share of the height;
// LayoutFullScreenAd reconciles the two.
constexpr float kButtonShare = 0.13f;
constexpr float kMarginShare = 0.03f;
constexpr float kActionHeightShare = 0.09f;
constexpr float kActionWidthShare = 0.7f;
constexpr float kArtworkShare = 0.6f;
// This and the badge height are multiples of the close button's side, and the header text is a
// share of the header's height.
constexpr float kCountdownWidth = 1.6f;
constexpr float kBadgeHeight = 0.6f;
constexpr float kHeaderTextShare = 0.32f;
// Shares of a banner's height.
constexpr float kBannerInset = 0.15f;
constexpr float kBannerGap = 0.2f;
constexpr float kBannerBadgeWidth = 0.8f;
constexpr float kBannerBadgeHeight = 0.36f;
constexpr float kBannerLineSplit = 0.45f;
constexpr float kBannerEdgeGap = 0.06f;
constexpr float kBannerAdvertiserText = 0.34f;
constexpr float kBannerSmallText = 0.26f;

// Each network's creatives keep to one part of the colour wheel, each unit a hue of its own in it.
constexpr std::array<float, 3> kNetworkHue = {0.58f, 0.02f, 0.33f};
// The full width of a network's hue range, so a unit lies at most 0.06 to either side of its
// network's hue.
constexpr float kUnitHueSpread = 0.12f;

// Hue counts in turns of the colour wheel and wraps: -0.04 becomes 0.96. For hue 0.58, saturation
// 0.55 and value 0.95, h is 3.48, c 0.5225, x 0.2717 and m 0.4275, which gives about (0.43, 0.70,
// 0.95).
engine::Color FromHsv(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    const std::array<std::array<float, 3>, 6> sextants = {
        {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
    // A tiny negative hue can round up to a whole turn, making h 6; the cap keeps the index inside
    // the table.
    const auto& rgb = sextants[std::min(static_cast<size_t>(h), size_t{5})];
    return {rgb[0] + m, rgb[1] + m, rgb[2] + m, 1.0f};
}

// FNV-1a: stable across runs and builds, unlike std::hash.
uint32_t Fingerprint(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast to an unsigned byte gives the same hash whether char is signed or not, and the
        // multiplication wraps at 32 bits by design.
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash;
}

}  // namespace

// On a 1000 x 2000 screen the margin is 30, the header 160 high and the button 130 square, at x
// 840 to 970 and y 1855 to 1985. The header is filled from the right: the countdown spans 602 to
// 810, and the title takes the 190 to 572 left beside the badge.
FullScreenAdLayout LayoutFullScreenAd(engine::Vector2 size) {
    const float margin = kMarginShare * size.x;
    const float headerHeight = kHeaderShare * size.y;
    // On a wide screen the header's height is the tighter limit: at 2000 x 1000 the button is 50,
    // not 260.
    const float button = std::min(kButtonShare * size.x, headerHeight - margin * 0.5f);
    FullScreenAdLayout layout;
    layout.screen = {{0.0f, 0.0f}, size};
    layout.header = {{0.0f, size.y - headerHeight}, size};
    const float buttonBottom = size.y - headerHeight + (headerHeight - button) * 0.5f;
    const float buttonTop = buttonBottom + button;
    layout.closeButton = {{size.x - margin - button, buttonBottom}, {size.x - margin, buttonTop}};
    const float countdownRight = layout.closeButton.min.x - margin;
    layout.countdown = {{countdownRight - kCountdownWidth * button, buttonBottom},
                        {countdownRight, buttonTop}};
    const float badgeBottom = buttonBottom + button * (1.0f - kBadgeHeight) * 0.5f;
    layout.badge = {{margin, badgeBottom}, {margin + button, badgeBottom + kBadgeHeight * button}};
    layout.headerTitle = {{layout.badge.max.x + margin, buttonBottom},
                          {layout.countdown.min.x - margin, buttonTop}};
    const float artSide = kArtworkShare * size.x;
    const float artBottom = size.y * 0.42f;
    // The artwork is a square sized by the width alone; the title hangs below its lower edge.
    layout.artwork = {{(size.x - artSide) * 0.5f, artBottom},
                      {(size.x + artSide) * 0.5f, artBottom + artSide}};
    layout.title = {{margin, artBottom - 0.12f * size.y}, {size.x - margin, artBottom - margin}};
    const float actionWidth = kActionWidthShare * size.x;
    const float actionBottom = 0.08f * size.y;
    layout.action = {{(size.x - actionWidth) * 0.5f, actionBottom},
                     {(size.x + actionWidth) * 0.5f, actionBottom + kActionHeightShare * size.y}};
    layout.textPixels = kHeaderTextShare * headerHeight;
    layout.titlePixels = 0.045f * size.y;
    return layout;
}

// Horizontal offsets are also measured in strip heights, so the icon stays square and only the
// words stretch with the width. A strip 1000 x 100 at the origin has its icon at x 15 to 85, the
// words at 105 to 900 and the badge at 910 to 990.
BannerAdLayout LayoutBanner(const engine::Rect& strip) {
    const float h = strip.Size().y;
    BannerAdLayout layout;
    layout.strip = strip;
    layout.icon = {{strip.min.x + kBannerInset * h, strip.min.y + kBannerInset * h},
                   {strip.min.x + (1.0f - kBannerInset) * h, strip.max.y - kBannerInset * h}};
    const float badgeTop = strip.max.y - kBannerEdgeGap * h;
    layout.badge = {
        {strip.max.x - (kBannerBadgeWidth + kBannerGap * 0.5f) * h, badgeTop - kBannerBadgeHeight * h},
        {strip.max.x - kBannerGap * 0.5f * h, badgeTop}};
    const float wordsLeft = layout.icon.max.x + kBannerGap * h;
    const float wordsRight = layout.badge.min.x - kBannerGap * 0.5f * h;
    const float split = strip.min.y + kBannerLineSplit * h;
    layout.advertiser = {{wordsLeft, split}, {wordsRight, strip.max.y - kBannerEdgeGap * h}};
    layout.network = {{wordsLeft, strip.min.y + kBannerEdgeGap * h}, {wordsRight, split}};
    layout.advertiserPixels = kBannerAdvertiserText * h;
    layout.networkPixels = kBannerSmallText * h;
    layout.badgePixels = kBannerSmallText * h;
    return layout;
}

CreativeColours ColoursOf(AdNetwork network, std::string_view unitId) {
    const float unitShare = static_cast<float>(Fingerprint(unitId) % 1000u) / 1000.0f;
    // The network's value indexes the hue table, so a new network needs an entry there. A
    // fingerprint ending in 250 gives a share of 0.25 and moves the hue by -0.03.
    const float hue = kNetworkHue[static_cast<size_t>(network)] + kUnitHueSpread * (unitShare - 0.5f);
    // The accent lies half a turn away on the wheel, so it contrasts with any background hue.
    return {FromHsv(hue, 0.55f, 0.95f), FromHsv(hue + 0.5f, 0.8f, 0.85f), {0.08f, 0.08f, 0.1f, 1.0f}};
}

}  // namespace services
