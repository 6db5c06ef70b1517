#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"
#include "platform/services/adnetworks/AdNetwork.h"

namespace engine {

// Where the parts of a full-screen ad stand on a screen of `size` pixels, origin at the bottom-left, as
// input has it. The renderer draws by it, and presses are told apart by it.
struct FullScreenAdLayout {
    Rect screen;
    // The band across the top, left to right: the "Ad" badge, the network's name, the countdown and the
    // close button, each apart from the others.
    Rect header;
    Rect badge;
    Rect headerTitle;
    Rect countdown;
    Rect closeButton;
    // The advertiser's artwork and name.
    Rect artwork;
    Rect title;
    // The call to action, which opens the advertiser's page.
    Rect action;
    float textPixels;
    float titlePixels;
};

FullScreenAdLayout LayoutFullScreenAd(Vector2 size);

// Where the parts of a banner stand in its `strip`, left to right: the advertiser's icon, its name over
// the network's, and the "Ad" badge in the top corner.
struct BannerAdLayout {
    Rect strip;
    Rect icon;
    Rect advertiser;
    Rect network;
    Rect badge;
    float advertiserPixels;
    float networkPixels;
    float badgePixels;
};

BannerAdLayout LayoutBanner(const Rect& strip);

// The colours of a network's creative for one unit: the same unit always looks the same, and units and
// networks look apart.
struct CreativeColours {
    Color background;
    Color accent;
    Color text;
};

CreativeColours ColoursOf(AdNetwork network, std::string_view unitId);

}  // namespace engine
