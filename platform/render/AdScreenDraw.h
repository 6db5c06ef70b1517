#pragma once

#include "platform/engine/Math.h"

namespace engine {
class AdScreen;
}

namespace render {

class FontAtlas;
class UiDrawList;

// The box of a full-screen ad's close button and of its countdown.
inline constexpr engine::Color kAdButtonColor{0.12f, 0.12f, 0.14f, 1.0f};

// What the ad networks have on the screen, over everything else: each banner as a strip with its
// advertiser, and a full-screen ad as the network's card with its countdown, its close button once that
// is up and its call to action. Without a font the texts are left out.
void AddAdScreen(const engine::AdScreen& ads, engine::Vector2 screenSize, const FontAtlas* font,
                 UiDrawList& list);

}  // namespace render
