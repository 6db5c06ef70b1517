#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/AdsFixture.h"
#include "ads/BannerLayout.h"
#include "platform/engine/JsonValues.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "support/AnalyticsEvents.h"
#include "support/FreshAdNetworks.h"

namespace adaptertest {

// Counts what the adapters ask of the banner strip.
class RecordingBannerLayout final : public KaloGame::BannerLayout {
public:
    void ResetSize(int pd) override { fixedHeightResets.push_back(pd); }
    void ResetSize() override { ++resets; }
    void UpdateSize() override { ++updates; }
    void ShowBackdrop() override { ++backdrops; }

    std::vector<int> fixedHeightResets;
    int resets = 0;
    int updates = 0;
    int backdrops = 0;
};

// What a request's callback reported.
using adstest::Outcome;

// A headless engine with the ad manager and one real network adapter over its stand-in SDK, the ad
// networks configured by the test, and analytics recording the adapter's ad events.
class AdapterTest : public adstest::AdsTest {
protected:
    static constexpr uint32_t kSeed = 5;
    static constexpr double kPatienceSeconds = 60.0;

    AdapterTest() {
        engine::AnalyticsSettings settings;
        analytics.service().Initialize(*engine, settings);
    }
    // Network A measures its banner into the manager's static height; the next test finds it as it was.
    ~AdapterTest() override { KaloGame::Ads::BannerHeight = m_bannerHeight; }

    // The built-in network settings with `json` applied over them (same shape as ad-networks.json).
    void ConfigureNetworks(const std::string& json, uint32_t seed = kSeed) {
        engine::AdNetworkSettings settings;
        for (const engine::JsonFault& fault :
             engine::ApplyAdNetworkSettings(nlohmann::json::parse(json), settings)) {
            ADD_FAILURE() << "test settings: " << engine::FormatFault("", fault);
        }
        engine::AdNetworkSimulator::Configure(settings, seed);
    }

    // The manager wakes with `Adapter` as its only network; its Init() starts at once. `adapter` points
    // at it until the manager goes.
    template <class Adapter>
    KaloGame::Ads& WakeWith(Adapter*& adapter) {
        const engine::Scene::BuildBatch batch(scene());
        auto& ads = scene().CreateObject("Ads").AddComponent<KaloGame::Ads>();
        ads.AdapterClasses.push_back([&adapter] {
            auto made = std::make_unique<Adapter>();
            adapter = made.get();
            return made;
        });
        ads.LevelSource = [] { return 1; };
        ads.UIBannerSource = [this] { return &layout; };
        return ads;
    }

    // A request of `type` whose waterfall is the one entry (`adapter`, `idIdx`), started at once.
    std::shared_ptr<KaloGame::AdTask> Request(KaloGame::AdBase& adapter, KaloGame::AdType type, int idIdx,
                                              KaloGame::AdPlacement placement) {
        auto waterfall = std::make_shared<KaloGame::AdTask::Waterfall>();
        waterfall->push_back({&adapter, idIdx});
        auto task = std::make_shared<KaloGame::AdTask>(type, waterfall, Record());
        task->Placement = placement;
        task->ReqNextAd();
        return task;
    }

    // Runs frames until `done` or the patience runs out; true when it happened.
    bool RunUntil(const std::function<bool()>& done, double patienceSeconds = kPatienceSeconds) {
        const double end = engine->Time().RealTime() + patienceSeconds;
        while (!done()) {
            if (engine->Time().RealTime() >= end) {
                return false;
            }
            Frames(1);
        }
        return true;
    }

    engine::AdScreen& Screen() { return engine::AdScreen::Instance(); }

    // The ad events sent so far, unstamped.
    static std::vector<nlohmann::json> AdEvents() { return testsupport::EventsOfKind("ad"); }
    static nlohmann::json AdEvent(const std::string& action, const std::string& adType,
                                  const std::string& network, const std::string& unitId) {
        return {{"kind", "ad"},
                {"action", action},
                {"adType", adType},
                {"network", network},
                {"placement", unitId}};
    }

    testsupport::FreshAdNetworks freshNetworks;
    RecordingBannerLayout layout;

private:
    const float m_bannerHeight = KaloGame::Ads::BannerHeight;
};

}  // namespace adaptertest
