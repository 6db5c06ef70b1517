/*
 * Lets a test drive the ad manager without real networks: Wake builds a manager whose factories
 * make test adapters with a preset answer, Record supplies a callback that notes each outcome with
 * its frame, and the vectors and the map keep what happened for the test to compare. Adapter looks
 * up what Wake registered, so Wake must run first.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/Ads.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/TestAdapter.h"
#include "platform/engine/Scene.h"
#include "platform/services/EventLogService.h"
#include "platform/services/RemoteConfigService.h"
#include "support/EngineFixture.h"

namespace adstest {

struct Outcome {
    bool isReqSucc;
    bool isRewarded;
    KaloGame::Advertiser ad;
    uint64_t frame;

    bool operator==(const Outcome&) const = default;
};

// A headless engine with an ad manager whose networks are test adapters.
class AdsTest : public testsupport::EngineTest {
protected:
    struct Network {
        KaloGame::Advertiser advertiser;
        Answer answer;
    };

    // The manager wakes with one test adapter per network, created in the order given.
    KaloGame::Ads& Wake(std::vector<Network> networks, std::vector<KaloGame::Advertiser> adDisabled = {}) {
        // Holds back the manager's waking until this function returns, so that the disabled
        // networks and the factories set below are in place when it reads them.
        const engine::Scene::BuildBatch batch(scene());
        auto& ads = scene().CreateObject("Ads").AddComponent<KaloGame::Ads>();
        ads.adDisabled = std::move(adDisabled);
        for (const Network& network : networks) {
            // The network is captured by value, since the factory runs after the loop has moved
            // on.
            ads.AdapterClasses.push_back([this, network] {
                auto adapter =
                    std::make_unique<TestAdapter>(network.advertiser, network.answer, *engine, destroyed);
                created.push_back(network.advertiser);
                // A plain pointer, as the manager owns the adapter: it is usable only while the
                // manager keeps it, which excludes disabled networks. A later Wake overwrites it.
                adapters[network.advertiser] = adapter.get();
                return adapter;
            });
        }
        return ads;
    }

    KaloGame::Ads& WakeEveryNetwork(Answer answer) {
        return Wake({{KaloGame::Advertiser::NetworkA, answer},
                     {KaloGame::Advertiser::NetworkF, answer},
                     {KaloGame::Advertiser::NetworkU, answer}});
    }

    TestAdapter& Adapter(KaloGame::Advertiser network) { return *adapters.at(network); }

    KaloGame::AdCallback Record() {
        return [this](bool isReqSucc, bool isRewarded, KaloGame::Advertiser ad) {
            outcomes.push_back({isReqSucc, isRewarded, ad, Frame()});
        };
    }

    // A whole line of the log, at info level.
    bool Logged(std::string_view line) const {
        const std::vector<std::string> lines = log->TextsAt(engine::LogLevel::Info);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    uint64_t Frame() const { return engine->Time().FrameCount(); }

    std::vector<KaloGame::Advertiser> created;
    std::vector<KaloGame::Advertiser> destroyed;
    std::map<KaloGame::Advertiser, TestAdapter*> adapters;
    std::vector<Outcome> outcomes;
};

}  // namespace adstest
