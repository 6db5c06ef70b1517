#include "ads/networks/AdapterSupport.h"

#include "ads/AdTask.h"
#include "ads/MediationTrace.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"

namespace KaloGame {

namespace {
constexpr float kLeastPreloadPause = 1.0f;
constexpr float kMostPreloadPause = 2.5f;
// How the networks' SDKs begin the message of a load that found no ad.
constexpr std::string_view kNoFillMessage = "No fill";
constexpr std::string_view kTakenBack = "the load was taken back by HideBanner";
constexpr std::string_view kShowRefused = "the SDK refused to show the loaded ad";

void TraceEntry(const std::shared_ptr<AdTask>& task, EntryOutcome outcome, std::string_view unit,
                std::string_view message) {
    if (task) {
        MediationTrace::Instance().Entry(*task, outcome, unit, message);
    }
}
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

void EndWithoutBanner(const std::shared_ptr<AdTask>& task, std::string_view unit) {
    if (task) {
        TraceFailed(task, unit, kTakenBack);
        task->OnFinished(false, false, Advertiser::NetworkA);
    }
}

void TraceFilled(const std::shared_ptr<AdTask>& task, std::string_view unit) {
    TraceEntry(task, EntryOutcome::Filled, unit, {});
}

void TraceNotReady(const std::shared_ptr<AdTask>& task, std::string_view unit) {
    TraceEntry(task, EntryOutcome::NotReady, unit, {});
}

void TraceFailed(const std::shared_ptr<AdTask>& task, std::string_view unit, std::string_view message) {
    TraceEntry(task, EntryOutcome::Failed, unit, message);
}

void TraceTimedOut(const std::shared_ptr<AdTask>& task, std::string_view unit) {
    TraceEntry(task, EntryOutcome::TimedOut, unit, {});
}

void TraceShow(const std::shared_ptr<AdTask>& task, std::string_view unit, bool ready, bool shown) {
    if (!ready) {
        TraceNotReady(task, unit);
    } else if (!shown) {
        TraceFailed(task, unit, kShowRefused);
    } else {
        TraceFilled(task, unit);
    }
}

void TraceLoadFailed(const std::shared_ptr<AdTask>& task, std::string_view unit, std::string_view message) {
    const bool noFill = message.starts_with(kNoFillMessage);
    TraceEntry(task, noFill ? EntryOutcome::NoFill : EntryOutcome::Failed, unit, noFill ? "" : message);
}

void TraceImpression(const std::shared_ptr<AdTask>& task, std::string_view unit) {
    if (task) {
        MediationTrace::Instance().Impression(*task, unit);
    }
}

void TraceReward(const std::shared_ptr<AdTask>& task, std::string_view unit) {
    if (task) {
        MediationTrace::Instance().Reward(*task, unit);
    }
}

}  // namespace KaloGame
