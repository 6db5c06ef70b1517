#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"
#include "platform/services/adnetworks/AdNetwork.h"

namespace services {

// Where the parts of a full-screen ad stand on a screen of `size` pixels, origin at the bottom-left, as
// input has it. The renderer draws by it, and presses are told apart by it.
struct FullScreenAdLayout {
    engine::Rect screen;
    // The band across the top, left to right: the "Ad" badge, the network's name, the countdown and the
    // close button, each apart from the others.
    engine::Rect header;
    engine::Rect badge;
    engine::Rect headerTitle;
    engine::Rect countdown;
    engine::Rect closeButton;
    // The advertiser's artwork and name.
    engine::Rect artwork;
    engine::Rect title;
    // The call to action, which opens the advertiser's page.
    engine::Rect action;
    float textPixels;
    float titlePixels;
};

FullScreenAdLayout LayoutFullScreenAd(engine::Vector2 size);

// Where the parts of a banner stand in its `strip`, left to right: the advertiser's icon, its name over
// the network's, and the "Ad" badge in the top corner.
struct BannerAdLayout {
    engine::Rect strip;
    engine::Rect icon;
    engine::Rect advertiser;
    engine::Rect network;
    engine::Rect badge;
    float advertiserPixels;
    float networkPixels;
    float badgePixels;
};

BannerAdLayout LayoutBanner(const engine::Rect& strip);

// The colours of a network's creative for one unit: the same unit always looks the same, and units and
// networks look apart.
struct CreativeColours {
    engine::Color background;
    engine::Color accent;
    engine::Color text;
};

CreativeColours ColoursOf(AdNetwork network, std::string_view unitId);

}  // namespace services
