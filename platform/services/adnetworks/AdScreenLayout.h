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
    // The band across the top: the network's name and the close button; a video's countdown below it.
    Rect header;
    Rect closeButton;
    Rect countdown;
    // The advertiser's artwork and name.
    Rect artwork;
    Rect title;
    // The call to action, which opens the advertiser's page.
    Rect action;
    float textPixels;
    float titlePixels;
};

FullScreenAdLayout LayoutFullScreenAd(Vector2 size);

// The colours of a network's creative for one unit: the same unit always looks the same, and units and
// networks look apart.
struct CreativeColours {
    Color background;
    Color accent;
    Color text;
};

CreativeColours ColoursOf(AdNetwork network, std::string_view unitId);

}  // namespace engine
