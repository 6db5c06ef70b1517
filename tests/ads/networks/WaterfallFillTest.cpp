/*
 * Sends interstitial requests down waterfalls of two or three units and checks which network
 * serves and that one request gets one answer. A case is an order string plus the tokens that find
 * no ad; tokens become unit ids through the adapters' own tables, and the ids become fills in the
 * network settings. The settings go in before the manager wakes, so that its pre-loads already
 * meet them. The test then makes the request, closes the ad if one is on screen, and reads the
 * recorded outcome.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/networks/AdNetworkA.h"
#include "ads/networks/AdNetworkF.h"
#include "ads/networks/AdNetworkU.h"
#include "ads/networks/AdNetworks.h"
#include "ads/networks/AdapterFixture.h"
#include "support/CaseName.h"

namespace {

using KaloGame::Advertiser;

struct FillCase : testsupport::NamedCase {
    // The interstitial waterfall, as an order string writes it.
    const char* order;
    // The entries whose unit finds no ad; every other unit fills.
    std::set<std::string> failing;
    bool served;
    // Compared for failed requests too: when a1, f2 and u all fail, the outcome is still expected
    // to name network A.
    Advertiser servedBy;
};

// The ad manager with all three network adapters, each unit filling or not as the case says, and an
// interstitial request walking the case's waterfall until a unit serves it and the ad is closed.
class WaterfallFillTest : public adaptertest::AdapterTest, public ::testing::WithParamInterface<FillCase> {
protected:
    // Every token's unit id ("a2": network A's second interstitial unit), from the adapters' own tables.
    static std::map<std::string, std::string> UnitIds() {
        // Throwaway adapters, apart from those the manager makes; their ids are read only after
        // InitSdkParams().
        KaloGame::AdNetworkA a;
        KaloGame::AdNetworkF f;
        KaloGame::AdNetworkU u;
        a.InitSdkParams();
        f.InitSdkParams();
        u.InitSdkParams();
        std::map<std::string, std::string> ids{{"u", u.placementId_video}};
        for (size_t i = 0; i < a.interstitialIds.size(); ++i) {
            // Tokens count from 1 and the table from 0, so index 1 is stored as "a2".
            ids["a" + std::to_string(i + 1)] = a.interstitialIds[i];
        }
        for (size_t i = 0; i < f.id_interstitials.size(); ++i) {
            ids["f" + std::to_string(i + 1)] = f.id_interstitials[i];
        }
        return ids;
    }

    void ConfigureFills(const std::set<std::string>& failing) {
        const std::map<std::string, std::string> ids = UnitIds();
        nlohmann::json networks;
        for (const char* network : {"A", "F", "U"}) {
            // The whole network fills unless a unit has its own entry under `units`, which is
            // added below for the failing tokens.
            networks[network] = {{"fill", 1}, {"latencySeconds", 0.2}, {"units", nlohmann::json::object()}};
        }
        for (const std::string& token : failing) {
            const std::string network(1, static_cast<char>(std::toupper(token[0])));
            // at() throws for a token no table has, so a misspelt one cannot leave its unit
            // filling unnoticed.
            networks[network]["units"][ids.at(token)] = {{"fill", 0}};
        }
        ConfigureNetworks(nlohmann::json{{"networks", networks}}.dump());
    }

    // The manager wakes with the game's three adapters, each kept by its network.
    void WakeAllNetworks() {
        const engine::Scene::BuildBatch batch(scene());
        auto& ads = scene().CreateObject("Ads").AddComponent<KaloGame::Ads>();
        for (KaloGame::Ads::AdapterFactory& make : KaloGame::AdNetworkAdapters()) {
            // `make` is captured by copy, because the factory is called after the loop variable is
            // gone.
            ads.AdapterClasses.push_back([this, make] {
                std::unique_ptr<KaloGame::AdBase> adapter = make();
                // The raw pointer is noted before ownership goes to the manager, so byNetwork is
                // usable only while the manager keeps its adapters.
                byNetwork[adapter->Advertiser()] = adapter.get();
                return adapter;
            });
        }
        ads.LevelSource = [] { return 1; };
        ads.UIBannerSource = [this] { return &layout; };
    }

    std::shared_ptr<KaloGame::AdTask> RequestInterstitial(const std::string& order) {
        auto waterfall = std::make_shared<KaloGame::AdTask::Waterfall>();
        for (size_t start = 0; start < order.size();) {
            // For "f1,a2" the first comma is at 2, giving "f1" and a next start of 3. The second
            // search finds none, so min() cuts it to the length 5, giving "a2", and the start of 6
            // ends the loop.
            const size_t end = std::min(order.find(',', start), order.size());
            const std::string token = order.substr(start, end - start);
            const Advertiser network = *KaloGame::AdvertiserOfLetter(token[0]);
            // "a2" gives unit 1 and a bare "u" gives 0. No upper check is made: "a9" goes in as
            // unit 8, which the walk has to pass over.
            const int unit = token.size() > 1 ? std::stoi(token.substr(1)) - 1 : 0;
            waterfall->push_back({byNetwork.at(network), unit});
            start = end + 1;
        }
        auto task = std::make_shared<KaloGame::AdTask>(KaloGame::AdType::Interstitial, waterfall, Record());
        task->Placement = KaloGame::AdPlacement::Interstitial;
        // The walk starts here, so the placement has to be set first.
        task->ReqNextAd();
        return task;
    }

    std::map<Advertiser, KaloGame::AdBase*> byNetwork;
};

TEST_P(WaterfallFillTest, TheFirstUnitThatFillsServesTheRequest) {
    const FillCase& c = GetParam();
    ConfigureFills(c.failing);
    WakeAllNetworks();
    // The start-ups and every pre-load answered.
    Seconds(4.0);
    const auto task = RequestInterstitial(c.order);
    // A request that fails gives an outcome and no ad, while a served one waits on its close
    // button, so either ends the wait.
    ASSERT_TRUE(RunUntil([&] { return !outcomes.empty() || Screen().CloseButtonShown(); }));
    if (Screen().FullScreen() != nullptr) {
        EXPECT_EQ(static_cast<int>(Screen().FullScreen()->network),
                  static_cast<int>(c.servedBy == Advertiser::NetworkA   ? services::AdNetwork::A
                                   : c.servedBy == Advertiser::NetworkF ? services::AdNetwork::F
                                                                        : services::AdNetwork::U));
        ASSERT_TRUE(Screen().PressClose());
    }
    ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }));
    // Extra frames give a second, unwanted answer time to arrive before the count.
    Frames(5);
    ASSERT_EQ(outcomes.size(), 1u) << "one answer per request";
    EXPECT_EQ(outcomes[0].isReqSucc, c.served);
    EXPECT_EQ(outcomes[0].ad, c.servedBy);
    EXPECT_FALSE(outcomes[0].isRewarded);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, WaterfallFillTest,
    ::testing::Values(
        FillCase{{"EveryUnitFillsTheFirstServes"}, "a1,f2,u", {}, true, Advertiser::NetworkA},
        FillCase{{"A1FailsF2Serves"}, "a1,f2,u", {"a1"}, true, Advertiser::NetworkF},
        FillCase{{"A1AndF2FailUServes"}, "a1,f2,u", {"a1", "f2"}, true, Advertiser::NetworkU},
        FillCase{{"F1FailsA2Serves"}, "f1,a2,u", {"f1"}, true, Advertiser::NetworkA},
        FillCase{{"UFailsA1Serves"}, "u,a1", {"u"}, true, Advertiser::NetworkA},
        FillCase{{"AnotherUnitOfTheSameNetworkServes"}, "a1,a3,f1", {"a1"}, true, Advertiser::NetworkA},
        FillCase{{"AUnitBeyondTheTableIsPassedOver"}, "a9,f1", {}, true, Advertiser::NetworkF},
        FillCase{
            {"EveryUnitFailsTheRequestFails"}, "a1,f2,u", {"a1", "f2", "u"}, false, Advertiser::NetworkA}),
    testsupport::CaseName());

}  // namespace
