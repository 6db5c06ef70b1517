#pragma once

#include <functional>
#include <string>

#include "ads/AdType.h"
#include "ads/Advertiser.h"
#include "ads/RetryBackoff.h"
#include "ads/networks/AdapterSupport.h"

namespace KaloGame {

// The loads of one full-screen ad object (a unit, or network U's placement) as its adapter runs them: each
// load has a deadline, a load that failed or outlived it is asked for again after a growing wait, and a
// fill starts the waits over. While a load or its retry is pending, asking again does nothing, so that a
// network without fill is not asked at every failed show. Not movable: its timers point back at it.
class FullScreenLoad {
public:
    struct Hooks {
        // Starts the SDK's load of the object.
        std::function<void()> load;
        // Whether the object holds a fill now: at the deadline, for an SDK that tells of no fill.
        std::function<bool()> filled;
        // At a timeout, before the retry: keeps a late fill from counting (a fresh object in its place).
        std::function<void()> abandon;
    };

    FullScreenLoad(Advertiser network, AdType type, std::string unitId, Hooks hooks);
    FullScreenLoad(const FullScreenLoad&) = delete;
    FullScreenLoad& operator=(const FullScreenLoad&) = delete;

    // A load now, unless one is on its way or waits for its retry.
    void Load();
    // The SDK reported a fill, or a show found one; false when no load was waiting for it (it came after
    // the deadline, or is a repeated answer) and it is dropped.
    bool Filled();
    // The SDK reported that the load failed: asked again after the wait. Nothing when no load was on its
    // way, as for an SDK's report of a failed show.
    void Failed();
    // The last load timed out and none began since: a fill the SDK holds came late and does not count.
    bool TimedOut() const { return m_timedOut; }

private:
    void OnDeadline();
    void RetryLater();

    Advertiser m_network;
    AdType m_type;
    std::string m_unitId;
    Hooks m_hooks;
    LoadDeadline m_deadline;
    // The wait before the retry, one at a time like a load's deadline.
    LoadDeadline m_retry;
    RetryBackoff m_backoff;
    bool m_timedOut = false;
};

}  // namespace KaloGame
