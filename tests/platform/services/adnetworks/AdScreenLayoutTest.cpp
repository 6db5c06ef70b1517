/*
 * Checks the rectangles that the ad layout functions compute, without an engine or an ad on show.
 * The full-screen test feeds LayoutFullScreenAd the size of each device profile, and the banner
 * test feeds LayoutBanner two strips. Both hand the resulting parts, with names for the failure
 * text, to ExpectLaidApart, which rests on Inside and Apart.
 */
#include "platform/services/adnetworks/AdScreenLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Screen.h"

namespace {

using engine::Rect;

using NamedRect = std::pair<std::string, Rect>;

// Two opposite corners are enough because the rectangles are axis-aligned: whatever lies between
// them is inside too.
bool Inside(const Rect& part, const Rect& whole) {
    return whole.Contains(part.min) && whole.Contains(part.max);
}

// A gap on one axis is enough. Touching edges count as apart, so a part ending at x = 50 may sit
// beside one starting at 50.
bool Apart(const Rect& a, const Rect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

// Each part inside `whole`, with room, and no two overlapping: a drawn part never covers another.
void ExpectLaidApart(const std::vector<NamedRect>& parts, const Rect& whole) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& [name, rect] = parts[i];
        EXPECT_TRUE(Inside(rect, whole)) << name;
        // A part collapsed to a point could pass the other checks, so its size is tested as well.
        EXPECT_GT(rect.Size().x, 0.0f) << name;
        EXPECT_GT(rect.Size().y, 0.0f) << name;
        // Starting at i + 1 compares each pair once, six pairs for four parts.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_TRUE(Apart(rect, parts[j].second)) << name << " and " << parts[j].first;
        }
    }
}

TEST(AdScreenLayoutTest, AFullScreenAdsPartsStandApartOnEveryDevice) {
    for (const engine::DeviceProfile& device : engine::DeviceProfiles()) {
        SCOPED_TRACE(device.id);
        const engine::Vector2 size{static_cast<float>(device.width), static_cast<float>(device.height)};
        const services::FullScreenAdLayout layout = services::LayoutFullScreenAd(size);
        EXPECT_TRUE(Inside(layout.header, layout.screen));
        ExpectLaidApart({{"badge", layout.badge},
                         {"header title", layout.headerTitle},
                         {"countdown", layout.countdown},
                         {"close button", layout.closeButton}},
                        layout.header);
        // The body is the screen below the header: y grows upwards, so the header's lower edge is
        // the body's top.
        const Rect body{layout.screen.min, {layout.screen.max.x, layout.header.min.y}};
        ExpectLaidApart({{"artwork", layout.artwork}, {"title", layout.title}, {"action", layout.action}},
                        body);
        EXPECT_LT(layout.closeButton.max.x, size.x) << "clear of the screen's edge, for a thumb";
    }
}

TEST(AdScreenLayoutTest, ABannersWordsStandClearOfItsIconAndBadge) {
    // The strips measure 320 x 50 and 1080 x 90. Neither starts at the origin, so a layout that
    // forgot to add the strip's own position would fall outside it.
    for (const Rect& strip :
         {Rect{{110.0f, 0.0f}, {430.0f, 50.0f}}, Rect{{0.0f, 2000.0f}, {1080.0f, 2090.0f}}}) {
        SCOPED_TRACE(std::to_string(strip.Size().x) + " x " + std::to_string(strip.Size().y));
        const services::BannerAdLayout layout = services::LayoutBanner(strip);
        EXPECT_EQ(layout.strip, strip);
        ExpectLaidApart({{"icon", layout.icon},
                         {"advertiser", layout.advertiser},
                         {"network", layout.network},
                         {"badge", layout.badge}},
                        strip);
        EXPECT_GT(layout.advertiserPixels, layout.networkPixels) << "the advertiser's name reads first";
    }
}

}  // namespace
