#include <benchmark/benchmark.h>

#include <memory>

#include "ads/AdsRemoteConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/EventLogService.h"
#include "platform/services/LocalRemoteConfig.h"

// The ad manager looks its order up before every request: the device's country, one JSON parse of the
// order document and the origin report. Measured on the built-in document, and on a remote one once the
// service is set up (the event-logging service then records each report too).
namespace {

using KaloGame::AdsRemoteConfig;

class QuietLog {
public:
    QuietLog() : m_level(engine::Log::MinimumLevel()) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    }
    ~QuietLog() { engine::Log::SetMinimumLevel(m_level); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    engine::LogLevel m_level;
};

// Takes the reports and keeps none, so that millions of iterations do not fill memory.
class DiscardingEventLog final : public services::EventLogService {
public:
    void LogEvent(std::string_view name, const nlohmann::json& parameters) override {
        benchmark::DoNotOptimize(name.size() + parameters.size());
    }
};

void BM_InterstitialOrderBuiltIn(benchmark::State& state) {
    const QuietLog quiet;
    engine::Engine game;
    services::DeviceBridge::Instance().SetCountryOverride("CN");
    for (auto _ : state) {
        benchmark::DoNotOptimize(AdsRemoteConfig::GetInterstitialOrder());
    }
}
BENCHMARK(BM_InterstitialOrderBuiltIn);

void BM_InterstitialOrderRemote(benchmark::State& state) {
    const QuietLog quiet;
    engine::Engine game;
    services::DeviceBridge::Instance().SetCountryOverride("CN");
    services::RemoteConfigService::Install(
        std::make_unique<services::LocalRemoteConfig>(services::LocalRemoteConfigSettings{}));
    services::EventLogService::Install(std::make_unique<DiscardingEventLog>());
    AdsRemoteConfig::Init();
    game.RunSeconds(1.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AdsRemoteConfig::GetInterstitialOrder());
    }
}
BENCHMARK(BM_InterstitialOrderRemote);

}  // namespace

BENCHMARK_MAIN();
