#include <benchmark/benchmark.h>

#include <memory>

#include "ads/Ads.h"
#include "ads/networks/AdNetworks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/AdScreenDraw.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/UiDrawList.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"

// What the ad layer adds to a frame: the manager with the three network adapters over their stand-in
// SDKs, while loads are on their way and while an interstitial and a banner are on the screen, against
// the same engine without the ad layer. The ads' draw list is built every frame, as the window does.
namespace {

enum class AdLoad { None, Loading, Showing };

constexpr uint32_t kSeed = 7;
// Long enough that no load answers within the timed frames.
constexpr float kNeverInBench = 1.0e6f;
constexpr int kSettleFrames = 600;

services::AdNetworkSettings Settings(AdLoad load) {
    services::AdNetworkSettings settings;
    for (services::AdNetwork network : services::kAdNetworks) {
        services::AdNetworkBehaviour& behaviour = settings.Of(network);
        behaviour.defaults.fill = 1.0f;
        behaviour.defaults.latencySeconds = load == AdLoad::Loading ? kNeverInBench : 0.0f;
    }
    return settings;
}

void BM_Frame(benchmark::State& state, AdLoad load) {
    engine::Engine engine;
    services::AnalyticsService::Instance().Initialize(engine, {});
    services::AdNetworkSimulator::Configure(Settings(load), kSeed);
    if (load != AdLoad::None) {
        const engine::Scene::BuildBatch batch(engine.GetScene());
        auto& ads = engine.GetScene().CreateObject("Ads").AddComponent<KaloGame::Ads>();
        ads.AdapterClasses = KaloGame::AdNetworkAdapters();
        ads.LevelSource = [] { return 1; };
    }
    // Start-up, the pre-loads and, with fills at once, what is ready to show.
    engine.RunFrames(kSettleFrames);
    if (load == AdLoad::Showing) {
        KaloGame::Ads::Instance->ShowBanner([](bool, bool, KaloGame::Advertiser) {});
        KaloGame::Ads::Instance->ShowInterstitial([](bool, bool, KaloGame::Advertiser) {});
        engine.RunFrames(kSettleFrames);
    }
    const services::AdScreen& screen = services::AdScreen::Instance();
    render::UiDrawList list;
    for (auto _ : state) {
        engine.RunFrame();
        list.Build(engine.GetScene(), nullptr);
        render::AddAdScreen(screen, {1080.0f, 2340.0f}, nullptr, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    // Shown beside the times, so that a run proves the load it measured.
    state.counters["fullScreen"] = screen.FullScreen() != nullptr ? 1.0 : 0.0;
    state.counters["banners"] = static_cast<double>(screen.Banners().size());
    state.counters["tasks"] =
        KaloGame::Ads::Instance ? static_cast<double>(KaloGame::Ads::Instance->RunningTasks().size()) : 0.0;
}

BENCHMARK_CAPTURE(BM_Frame, NoAds, AdLoad::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, AdsLoading, AdLoad::Loading)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, AdShowing, AdLoad::Showing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
