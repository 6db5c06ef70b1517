#include "ads/networks/AdapterSupport.h"

#include "ads/AdTask.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"

namespace KaloGame {

namespace {
constexpr float kLeastPreloadPause = 1.0f;
constexpr float kMostPreloadPause = 2.5f;
}  // namespace

bool RunsOnAndroid() {
    return engine::Engine::Current().GetScreen().Platform() == engine::PlatformKind::Android;
}

float PreloadPauseSeconds() {
    return engine::Random::Range(kLeastPreloadPause, kMostPreloadPause);
}

void LogShowDone(std::string_view operation, Advertiser network, int idIdx) {
    Logger::Log(std::string(operation) + "-done:" + std::string(ValueName(network)) + "_" +
                std::to_string(idIdx));
}

std::string UnitIdAt(const std::vector<std::string>* ids, int idx) {
    if (ids == nullptr || idx < 0 || idx >= static_cast<int>(ids->size())) {
        return {};
    }
    return (*ids)[static_cast<size_t>(idx)];
}

void HandOn(const std::shared_ptr<AdTask>& task, std::shared_ptr<AdTask>& kept,
            const std::shared_ptr<AdTask>& onScreen) {
    if (onScreen) {
        kept = onScreen;
    }
    task->ReqNextAd();
}

void EndWithoutBanner(const std::shared_ptr<AdTask>& task) {
    if (task) {
        task->OnFinished(false, false, Advertiser::NetworkA);
    }
}

}  // namespace KaloGame
