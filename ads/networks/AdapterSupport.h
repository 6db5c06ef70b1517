#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdType.h"
#include "ads/Advertiser.h"

namespace KaloGame {

class AdTask;

// What the network adapters do alike.

// Whether the game runs on Android, where the networks' unit tables differ from every other platform's.
bool RunsOnAndroid();

// Game seconds to wait between start-up loads, drawn from 1.0 to 2.5, so that they do not all reach the
// network at once.
float PreloadPauseSeconds();

// Element `idx` of `ids`; empty when there is no list or `idx` lies outside it.
std::string UnitIdAt(const std::vector<std::string>* ids, int idx);

// Logs "ShowInterstitial-done:NetworkA_0": `operation` started a show of `network`'s ad for the
// waterfall entry at `idIdx`.
void LogShowDone(std::string_view operation, Advertiser network, int idIdx);

// Hands `task` on after its show failed. `kept` is the adapter's task field of the ad type; while an ad of
// that type is on screen it goes back to that ad's request, whose reward and close would otherwise reach
// `task` and leave their own request unanswered for good.
void HandOn(const std::shared_ptr<AdTask>& task, std::shared_ptr<AdTask>& kept,
            const std::shared_ptr<AdTask>& onScreen);

// Ends a banner request whose load of `unit` HideBanner took back: no banner, and no later entry of its
// waterfall is asked to put one up.
void EndWithoutBanner(const std::shared_ptr<AdTask>& task, std::string_view unit);

// What the adapters tell the mediation trace, before they hand a request on. Each does nothing for a null
// task. The entry reports give the answer of the task's current entry, which loaded or showed `unit`.
void TraceFilled(const std::shared_ptr<AdTask>& task, std::string_view unit);
void TraceNotReady(const std::shared_ptr<AdTask>& task, std::string_view unit);
void TraceFailed(const std::shared_ptr<AdTask>& task, std::string_view unit, std::string_view message);
void TraceTimedOut(const std::shared_ptr<AdTask>& task, std::string_view unit);
// A full-screen show: not ready when no ad was `ready`, failed when the SDK refused to show it (the SDK's
// message comes later, if at all), filled when it was `shown`.
void TraceShow(const std::shared_ptr<AdTask>& task, std::string_view unit, bool ready, bool shown);
// A failed load: no fill when the SDK's message says so, else a failure with that message.
void TraceLoadFailed(const std::shared_ptr<AdTask>& task, std::string_view unit, std::string_view message);
// Only when the SDK confirms the ad is on screen: a full-screen ad's opened or started callback, a banner's
// view shown.
void TraceImpression(const std::shared_ptr<AdTask>& task, std::string_view unit);
void TraceReward(const std::shared_ptr<AdTask>& task, std::string_view unit);

// Every load that outlived its deadline ends here: it counts as failed, the log says so with the time
// waited, and `waiting`, the request whose waterfall entry waits on that load (none for a preload), is
// handed on to its next entry.
void LoadTimedOut(Advertiser network, AdType type, std::string_view unitId, float seconds,
                  const std::shared_ptr<AdTask>& waiting);

// The deadline of an ad object's load, one load at a time: `onPassed` runs once `seconds` of real time
// have passed since Begin, unless the load was answered (Met) or a later Begin replaced it. It runs on
// the ad manager's object, and with it goes.
class LoadDeadline {
public:
    void Begin(float seconds, std::function<void()> onPassed);
    // The answer came; true when in time, false when the deadline had already passed (or none ran) and
    // the answer is to be dropped.
    bool Met();
    bool Running() const { return m_state->running; }

private:
    struct State {
        uint64_t load = 0;
        bool running = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// An adapter's life as the handlers it leaves with its network's ad objects see it. The objects keep them,
// and an SDK may answer after OnDestroy, the adapter's last call, or after the adapter went.
class AdapterLife {
public:
    // From OnDestroy on.
    void End() { *m_live = false; }

    // `handler`, doing nothing once the life has ended or its adapter has gone.
    template <class Handler>
    auto Guard(Handler handler) const {
        return [live = std::weak_ptr<const bool>(m_live), handler = std::move(handler)](const auto&... args) {
            const std::shared_ptr<const bool> held = live.lock();
            if (held && *held) {
                handler(args...);
            }
        };
    }

private:
    std::shared_ptr<bool> m_live = std::make_shared<bool>(true);
};

// A table of unit ids as an adapter's list.
template <class Table>
std::vector<std::string> IdList(const Table& ids) {
    return {std::begin(ids), std::end(ids)};
}

}  // namespace KaloGame
