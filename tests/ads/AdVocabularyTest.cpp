/*
 * Pins the names, letters and numbers by which ad networks and placements are known outside the
 * code. Waterfall orders such as "a2,u,f1" are built from the letters, while the names appear in
 * log lines and analytics events, so changing either breaks text that is compared elsewhere.
 */
#include <gtest/gtest.h>

#include "ads/AdPlacement.h"
#include "ads/Advertiser.h"

namespace {

using KaloGame::AdPlacement;
using KaloGame::Advertiser;

TEST(AdvertiserTest, EachNetworkHasItsNameAndWaterfallLetterAndLettersNameThemBack) {
    const struct {
        Advertiser advertiser;
        const char* name;
        char letter;
    } cases[] = {{Advertiser::NetworkA, "NetworkA", 'a'},
                 {Advertiser::NetworkU, "NetworkU", 'u'},
                 {Advertiser::NetworkF, "NetworkF", 'f'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KaloGame::ValueName(c.advertiser), c.name);
        EXPECT_EQ(KaloGame::WaterfallLetter(c.advertiser), c.letter);
        EXPECT_EQ(KaloGame::AdvertiserOfLetter(c.letter), c.advertiser);
    }
    // An unknown letter gives an empty optional rather than some default network, so callers have
    // to test the result before using it.
    EXPECT_FALSE(KaloGame::AdvertiserOfLetter('x').has_value());
    EXPECT_FALSE(KaloGame::AdvertiserOfLetter('A').has_value()) << "letters are lower case";
}

TEST(AdPlacementTest, PlacementsAreWrittenByTheirValueNames) {
    EXPECT_EQ(KaloGame::ValueName(AdPlacement::Banner), "Banner");
    EXPECT_EQ(KaloGame::ValueName(AdPlacement::SkinReward), "SkinReward");
    EXPECT_EQ(KaloGame::ValueName(AdPlacement::Challengelife), "Challengelife");
    // The number is pinned as well as the name, so inserting a placement ahead of this one is
    // noticed.
    EXPECT_EQ(static_cast<int>(AdPlacement::SkinReward), 3);
}

}  // namespace
