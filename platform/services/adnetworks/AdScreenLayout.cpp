#include "platform/services/adnetworks/AdScreenLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Shares of the screen.
constexpr float kHeaderShare = 0.08f;
constexpr float kButtonShare = 0.13f;
constexpr float kMarginShare = 0.03f;
constexpr float kActionHeightShare = 0.09f;
constexpr float kActionWidthShare = 0.7f;
constexpr float kArtworkShare = 0.6f;

// Each network's creatives keep to one part of the colour wheel, each unit a hue of its own in it.
constexpr std::array<float, 3> kNetworkHue = {0.58f, 0.02f, 0.33f};
constexpr float kUnitHueSpread = 0.12f;

Color FromHsv(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    const std::array<std::array<float, 3>, 6> sextants = {
        {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
    const auto& rgb = sextants[std::min(static_cast<size_t>(h), size_t{5})];
    return {rgb[0] + m, rgb[1] + m, rgb[2] + m, 1.0f};
}

// FNV-1a: stable across runs and builds, unlike std::hash.
uint32_t Fingerprint(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash;
}

}  // namespace

FullScreenAdLayout LayoutFullScreenAd(Vector2 size) {
    const float margin = kMarginShare * size.x;
    const float headerHeight = kHeaderShare * size.y;
    const float button = std::min(kButtonShare * size.x, headerHeight - margin * 0.5f);
    FullScreenAdLayout layout;
    layout.screen = {{0.0f, 0.0f}, size};
    layout.header = {{0.0f, size.y - headerHeight}, size};
    const float buttonBottom = size.y - headerHeight + (headerHeight - button) * 0.5f;
    layout.closeButton = {{size.x - margin - button, buttonBottom}, {size.x - margin, buttonBottom + button}};
    // Under the band, where a video's time left is read at a glance.
    const float countdownTop = size.y - headerHeight - margin;
    layout.countdown = {{margin, countdownTop - button}, {margin + 2.0f * button, countdownTop}};
    const float artSide = kArtworkShare * size.x;
    const float artBottom = size.y * 0.42f;
    layout.artwork = {{(size.x - artSide) * 0.5f, artBottom},
                      {(size.x + artSide) * 0.5f, artBottom + artSide}};
    layout.title = {{margin, artBottom - 0.12f * size.y}, {size.x - margin, artBottom - margin}};
    const float actionWidth = kActionWidthShare * size.x;
    const float actionBottom = 0.08f * size.y;
    layout.action = {{(size.x - actionWidth) * 0.5f, actionBottom},
                     {(size.x + actionWidth) * 0.5f, actionBottom + kActionHeightShare * size.y}};
    layout.textPixels = 0.4f * headerHeight;
    layout.titlePixels = 0.045f * size.y;
    return layout;
}

CreativeColours ColoursOf(AdNetwork network, std::string_view unitId) {
    const float unitShare = static_cast<float>(Fingerprint(unitId) % 1000u) / 1000.0f;
    const float hue = kNetworkHue[static_cast<size_t>(network)] + kUnitHueSpread * (unitShare - 0.5f);
    return {FromHsv(hue, 0.55f, 0.95f), FromHsv(hue + 0.5f, 0.8f, 0.85f), {0.08f, 0.08f, 0.1f, 1.0f}};
}

}  // namespace engine
