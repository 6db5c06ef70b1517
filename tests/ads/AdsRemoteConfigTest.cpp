#include <gtest/gtest.h>

#include <string>

#include "ads/AdsRemoteConfig.h"
#include "support/EngineFixture.h"
#include "support/FreshDeviceBridge.h"

namespace {

using KaloGame::AdPlacement;
using KaloGame::AdsRemoteConfig;

class AdsRemoteConfigTest : public testsupport::EngineTest {
protected:
    AdsRemoteConfigTest() { AdsRemoteConfig::ResetForTests(); }
    ~AdsRemoteConfigTest() override { AdsRemoteConfig::ResetForTests(); }

    void UseCountry(const std::string& country) { bridge->SetCountryOverride(country); }

    testsupport::FreshDeviceBridge bridge;
};

TEST_F(AdsRemoteConfigTest, BuiltInDocumentsGiveEachCountryItsOrder) {
    const struct {
        const char* country;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    } cases[] = {
        {"US", "a2,a1,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"DE", "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {"CN", "a1,a2,f1,f2,u", "u,f2,a1,a2,f1", "u,f2,a1,a2,f1"},
        {"tr", "a1,a2,f1,f2,u", "f2,f1,u,a1,a2", "f2,u,f1,a1,a2,a3,f3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        UseCountry(c.country);
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), c.banner);
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), c.interstitial);
        EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::SkinReward), c.rewarded);
    }
}

}  // namespace
