#pragma once

#include "platform/engine/Math.h"

namespace services {
class AdScreen;
}  // namespace services

namespace render {

class FontAtlas;
class UiDrawList;

// The box of a full-screen ad's close button and of its countdown: light, to stand out of the dark header.
inline constexpr engine::Color kAdButtonColor{0.93f, 0.93f, 0.95f, 1.0f};

// What the ad networks have on the screen, over everything else: each banner as a strip with its
// advertiser and "Ad" badge, and a full-screen ad as the network's card with its badge, its countdown,
// its close button once that is up and its call to action. A text too long for its place is drawn
// smaller. Without a font the texts are left out.
void AddAdScreen(const services::AdScreen& ads, engine::Vector2 screenSize, const FontAtlas* font,
                 UiDrawList& list);

}  // namespace render
