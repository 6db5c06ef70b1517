#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

#include "ads/Ads.h"
#include "ads/networks/AdNetworks.h"
#include "ads/networks/AdapterFixture.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"

namespace {

using KaloGame::Advertiser;

// The game's three adapters over the shipped network settings, in the US, with networks A and F
// finding no ad: the built-in banner order ends at network U, whose SDK has its banner placement
// cached by itself, as on a phone, before the adapter has ever loaded it.
class DefaultBannerOrderTest : public adaptertest::AdapterTest {
protected:
    DefaultBannerOrderTest() {
        services::DeviceBridge::Instance().SetCountryOverride("US");
        services::AdNetworkSettingsFiles files;
        files.defaultFile =
            std::filesystem::path(KALO_SOURCE_RESOURCES) / "config" / services::kAdNetworkSettingsFileName;
        services::AdNetworkSettings settings = services::LoadAdNetworkSettings(files);
        const auto faults = services::ApplyAdNetworkSettings(
            nlohmann::json::parse(R"({"networks": {"A": {"fill": 0, "countries": {"US": {"fill": 0}}},
                              "F": {"fill": 0, "countries": {"US": {"fill": 0}}}}})"),
            settings);
        EXPECT_TRUE(faults.empty());
        services::AdNetworkSimulator::Configure(settings, kSeed);
        const engine::Scene::BuildBatch batch(scene());
        ads = &scene().CreateObject("Ads").AddComponent<KaloGame::Ads>();
        for (KaloGame::Ads::AdapterFactory& make : KaloGame::AdNetworkAdapters()) {
            ads->AdapterClasses.push_back(make);
        }
        ads->LevelSource = [] { return 1; };
        ads->UIBannerSource = [this] { return &layout; };
    }

    KaloGame::Ads* ads = nullptr;
};

TEST_F(DefaultBannerOrderTest, NetworkUServesTheBannerWhenTheNetworksBeforeItFindNoAd) {
    Frames(2);
    // As the keeper asks: again after every failed request, until one is served.
    size_t asked = 0;
    const bool served = RunUntil([&] {
        if (outcomes.size() == asked) {
            if (asked == 0 || !outcomes.back().isReqSucc) {
                ads->ShowBanner(Record());
                ++asked;
            }
        }
        return !outcomes.empty() && outcomes.back().isReqSucc;
    });
    ASSERT_TRUE(served) << asked << " banner requests, none served";
    EXPECT_EQ(outcomes.back().ad, Advertiser::NetworkU);
    const std::vector<services::BannerOnScreen> banners = Screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, services::AdNetwork::U);
    EXPECT_EQ(CountOf({{"action", "Show"}, {"adType", "Banner"}, {"network", "netu"}}), 1u);
}

}  // namespace
