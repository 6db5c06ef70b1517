/*
 * Gathers the steps ad adapters share: trace reports, handing a refused request on, and a time
 * limit for loads. The trace helpers do nothing for a null task, so a load that no request waits
 * on can use them too. LoadDeadline numbers its loads and shares its state with a waiting routine;
 * whichever comes first, the answer through Met or the end of the wait, clears the running flag
 * and so silences the other.
 */
#include "ads/networks/AdapterSupport.h"

#include "ads/AdEvent.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/MediationTrace.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"

namespace KaloGame {

namespace {
// Bounds in seconds of the random pause between preloads.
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

// Holds the state weakly, so a pending wait does not keep it alive and ends silently once it is
// gone. The number tells loads apart: if load 1 was answered and load 2 began, the end of load 1's
// wait finds 2 and does nothing, although running is true again.
template <class State>
engine::Routine DeadlineCo(std::weak_ptr<State> watched, uint64_t load, float seconds,
                           std::function<void()> onPassed) {
    co_await engine::WaitRealSeconds{seconds};
    const std::shared_ptr<State> state = watched.lock();
    if (state && state->running && state->load == load) {
        // Cleared before the callback, so that Met returns false inside it and a Begin made there
        // keeps its own running flag.
        state->running = false;
        onPassed();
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

// Null list, negative index and index past the end all give "". With two ids, index 1 gives the
// second and index 2 gives "".
std::string UnitIdAt(const std::vector<std::string>* ids, int idx) {
    if (ids == nullptr || idx < 0 || idx >= static_cast<int>(ids->size())) {
        return {};
    }
    return (*ids)[static_cast<size_t>(idx)];
}

// Restores the kept task before asking for the next ad, so anything ReqNextAd sets off already
// sees the right one. With nothing on screen, kept is left alone. The task itself must not be
// null.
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

// Readiness is judged first, so shown matters only for a ready ad.
void TraceShow(const std::shared_ptr<AdTask>& task, std::string_view unit, bool ready, bool shown) {
    if (!ready) {
        TraceNotReady(task, unit);
    } else if (!shown) {
        TraceFailed(task, unit, kShowRefused);
    } else {
        TraceFilled(task, unit);
    }
}

// Only the start of the message counts, case included: "No fill now" becomes NoFill with its text
// dropped, while "Error: No fill" stays Failed with the full text.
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

void LoadTimedOut(Advertiser network, AdType type, std::string_view unitId, float seconds,
                  const std::shared_ptr<AdTask>& waiting) {
    // A network that does not answer is the network's business, not the player's: the game log only.
    engine::Log::Info(std::string(ValueName(network)) + " " + std::string(ValueName(type)) + " load of \"" +
                      std::string(unitId) + "\" timed out after " + engine::ShortestText(seconds) +
                      " s: counted as failed");
    // Traced before ReqNextAd, so the timeout precedes whatever the next ad adds to the trace. A
    // null waiting task leaves just the log line.
    TraceTimedOut(waiting, unitId);
    if (waiting) {
        waiting->ReqNextAd();
    }
}

void LoadDeadline::Begin(float seconds, std::function<void()> onPassed) {
    // A new number makes the waits of earlier loads void without having to stop them.
    const uint64_t load = ++m_state->load;
    m_state->running = true;
    if (Ads::Instance) {
        Ads::Instance->StartRoutine(
            DeadlineCo(std::weak_ptr<State>(m_state), load, seconds, std::move(onPassed)));
    }
}

// True once per Begin at most: a second answer, or one after the deadline, gets false, which lets
// the caller drop it.
bool LoadDeadline::Met() {
    const bool inTime = m_state->running;
    m_state->running = false;
    return inTime;
}

}  // namespace KaloGame
