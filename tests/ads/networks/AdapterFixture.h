#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdPrivacy.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/AdsFixture.h"
#include "ads/BannerLayout.h"
#include "ads/MediationTrace.h"
#include "ads/TestAdapter.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/Screen.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "support/AnalyticsEvents.h"

namespace adaptertest {

// Counts what the adapters ask of the banner strip.
class RecordingBannerLayout final : public KaloGame::BannerLayout {
public:
    void ResetSize(int pd) override { fixedHeightResets.push_back(pd); }
    void ResetSize() override { ++resets; }
    void UpdateSize() override { ++updates; }
    void ShowBackdrop() override { ++backdrops; }

    // Every sizing, in either form.
    size_t Sizings() const { return fixedHeightResets.size() + static_cast<size_t>(resets); }

    std::vector<int> fixedHeightResets;
    int resets = 0;
    int updates = 0;
    int backdrops = 0;
};

// What a request's callback reported.
using adstest::Outcome;

// A headless engine with the ad manager and real network adapters over their stand-in SDKs, the ad
// networks configured by the test, and analytics recording the adapters' ad events. Every adapter test
// sets its engine and stand-ins up through this class alone.
class AdapterTest : public adstest::AdsTest {
protected:
    static constexpr uint32_t kSeed = 5;
    static constexpr double kPatienceSeconds = 60.0;

    AdapterTest() { StartAnalytics(services::AnalyticsSettings{}); }

    // A fresh engine, a fresh world of stand-ins, that believes it runs on the device profile `id`, with
    // analytics started; configure the ad networks after this.
    void OnDevice(std::string_view id) { OnDevice(*engine::FindDeviceProfile(id)); }
    void OnDevice(const engine::DeviceProfile& device) {
        engine::EngineSettings settings = Settings();
        settings.device = device;
        engine.reset();
        engine = std::make_unique<engine::Engine>(settings);
        StartAnalytics(services::AnalyticsSettings{});
    }

    void StartAnalytics(const services::AnalyticsSettings& settings) {
        services::AnalyticsService::Instance().Initialize(*engine, settings);
    }

    // The built-in network settings with `json` applied over them (same shape as ad-networks.json).
    void ConfigureNetworks(const std::string& json, uint32_t seed = kSeed) {
        services::AdNetworkSettings settings;
        for (const engine::JsonFault& fault :
             services::ApplyAdNetworkSettings(nlohmann::json::parse(json), settings)) {
            ADD_FAILURE() << "test settings: " << engine::FormatFault("", fault);
        }
        services::AdNetworkSimulator::Configure(settings, seed);
    }

    // One network's settings object (its key "A", "F" or "U"), and full-screen ads short enough to sit
    // through.
    void ConfigureNetwork(std::string_view key, const std::string& settings) {
        ConfigureNetworks(
            R"({"screen": {"interstitialCloseSeconds": 0.5, "videoSeconds": 2, "videoCloseSeconds": 0.5},
                "networks": {")" +
            std::string(key) + R"(": )" + settings + "}}");
    }

    // The same with loads answered within a tenth of a second with `fill`, and `extra` of its settings.
    void ConfigureNetwork(std::string_view key, double fill, const std::string& extra = "") {
        ConfigureNetwork(key, R"({"fill": )" + std::to_string(fill) +
                                  R"(, "latencySeconds": 0.1, "startSeconds": 0.1)" + extra + "}");
    }

    // The manager wakes with the adapter `make` makes as its only network; its Init() starts at once.
    KaloGame::Ads& WakeWith(std::function<std::unique_ptr<KaloGame::AdBase>()> make) {
        const engine::Scene::BuildBatch batch(scene());
        auto& ads = scene().CreateObject("Ads").AddComponent<KaloGame::Ads>();
        ads.AdapterClasses.push_back(std::move(make));
        ads.LevelSource = [] { return 1; };
        ads.UIBannerSource = [this] { return &layout; };
        return ads;
    }

    // The same with an `Adapter`; `adapter` points at it until the manager goes.
    template <class Adapter>
    KaloGame::Ads& WakeWith(Adapter*& adapter) {
        return WakeWith([&adapter] {
            auto made = std::make_unique<Adapter>();
            adapter = made.get();
            return made;
        });
    }

    // A request of `type` whose waterfall is the one entry (`adapter`, `idIdx`), started at once.
    std::shared_ptr<KaloGame::AdTask> Request(KaloGame::AdBase& adapter, KaloGame::AdType type, int idIdx,
                                              KaloGame::AdPlacement placement) {
        return Start(type, {{&adapter, idIdx}}, placement);
    }

    // A request over `adapter`'s entry and then a test network that serves at once, to see whether
    // `adapter` handed the request on, and how often.
    std::shared_ptr<KaloGame::AdTask> RequestWithFallback(KaloGame::AdBase& adapter, KaloGame::AdType type,
                                                          int idIdx, KaloGame::AdPlacement placement) {
        fallbacks.push_back(std::make_unique<adstest::TestAdapter>(
            FallbackNetwork(adapter), adstest::Answer::Serve, *engine, fallbackDestroyed));
        return Start(type, {{&adapter, idIdx}, {fallbacks.back().get(), 0}}, placement);
    }

    // The fallback of the last request.
    adstest::TestAdapter& Fallback() { return *fallbacks.back(); }

    // The fallback's network: one the adapter's outcomes cannot be taken for.
    static KaloGame::Advertiser FallbackNetwork(const KaloGame::AdBase& adapter) {
        return adapter.Advertiser() == KaloGame::Advertiser::NetworkA ? KaloGame::Advertiser::NetworkU
                                                                      : KaloGame::Advertiser::NetworkA;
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

    bool WaitForOutcomes(size_t count = 1) {
        return RunUntil([this, count] { return outcomes.size() >= count; });
    }

    bool WaitForFullScreen() {
        return RunUntil([this] { return Screen().FullScreen() != nullptr; });
    }

    // Closes the full-screen ad as soon as its close button is up, or once its video has also ended.
    void CloseFullScreen(bool watchToEnd = false) {
        ASSERT_TRUE(RunUntil([this, watchToEnd] {
            return Screen().CloseButtonShown() && (!watchToEnd || Screen().VideoSecondsLeft() <= 0.0);
        }));
        ASSERT_TRUE(Screen().PressClose());
    }

    // The outcomes without the frames they came in.
    std::vector<Outcome> Results() const {
        std::vector<Outcome> results = outcomes;
        for (Outcome& outcome : results) {
            outcome.frame = 0;
        }
        return results;
    }

    static Outcome Served(KaloGame::Advertiser ad, bool isRewarded = false) {
        return {true, isRewarded, ad, 0};
    }
    static constexpr Outcome kFailed{false, false, KaloGame::Advertiser::NetworkA, 0};

    services::AdScreen& Screen() { return services::AdScreen::Instance(); }

    // The ad events sent so far, unstamped.
    static std::vector<nlohmann::json> AdEvents() { return testsupport::EventsOfKind("ad"); }
    // Those after the first `count`.
    static std::vector<nlohmann::json> EventsSince(size_t count) {
        const std::vector<nlohmann::json> events = AdEvents();
        return {events.begin() + static_cast<std::ptrdiff_t>(std::min(count, events.size())), events.end()};
    }
    static nlohmann::json AdEvent(const std::string& action, const std::string& adType,
                                  const std::string& network, const std::string& unitId) {
        return {{"kind", "ad"},
                {"action", action},
                {"adType", adType},
                {"network", network},
                {"placement", unitId}};
    }
    // The ad events sent so far that carry every field of `event` (and maybe more, as a duration).
    static size_t CountOf(const nlohmann::json& event) {
        const std::vector<nlohmann::json> events = AdEvents();
        return static_cast<size_t>(
            std::count_if(events.begin(), events.end(), [&event](const nlohmann::json& sent) {
                return std::all_of(event.items().begin(), event.items().end(), [&sent](const auto& field) {
                    return sent.value(field.key(), nlohmann::json()) == field.value();
                });
            }));
    }

    // The mediation trace's records of `record` ("entry", "impression", ...) so far.
    static std::vector<nlohmann::json> TraceOf(std::string_view record) {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& line : KaloGame::MediationTrace::Instance().Records()) {
            if (line.value("record", "") == record) {
                found.push_back(line);
            }
        }
        return found;
    }
    // The answer of the entry at `position` of the last walk: {"outcome", "unit", "message"}; null when it
    // has none.
    static nlohmann::json TracedAnswer(int position) {
        nlohmann::json answer;
        for (const nlohmann::json& entry : TraceOf("entry")) {
            if (entry.value("position", 0) == position) {
                answer = {{"outcome", entry.value("outcome", "")},
                          {"unit", entry.value("unit", "")},
                          {"message", entry.value("message", "")}};
            }
        }
        return answer;
    }

    // The info lines of the log that contain `text`.
    size_t LinesWith(std::string_view text) const {
        const std::vector<std::string> lines = log->TextsAt(engine::LogLevel::Info);
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    RecordingBannerLayout layout;
    std::vector<KaloGame::Advertiser> fallbackDestroyed;
    // One per request, made on the engine that runs then; kept while the requests may hand on to them.
    std::vector<std::unique_ptr<adstest::TestAdapter>> fallbacks;

private:
    std::shared_ptr<KaloGame::AdTask> Start(KaloGame::AdType type, KaloGame::AdTask::Waterfall entries,
                                            KaloGame::AdPlacement placement) {
        auto task = std::make_shared<KaloGame::AdTask>(
            type, std::make_shared<KaloGame::AdTask::Waterfall>(std::move(entries)), Record());
        task->Placement = placement;
        // As the manager starts a walk.
        KaloGame::MediationTrace::Instance().BeginWalk(*task, "us",
                                                       KaloGame::CurrentPrivacySignals().Personalised());
        task->ReqNextAd();
        return task;
    }
};

}  // namespace adaptertest
