#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/services/adnetworks/AdNetwork.h"

namespace services {

enum class LoadFailure { NoFill, InvalidUnitId };
enum class ShowFailure { NotReady, AnotherAdShowing, Internal };

// What the network answered to one load.
struct LoadAnswer {
    bool filled = false;
    LoadFailure failure = LoadFailure::NoFill;
    AdCreative creative;
    // The fault that reports a fill and then cannot show it.
    bool failsToShow = false;
};

// Calls a handler the game attached, if it attached one.
template <class... Args>
void RaiseEvent(const std::function<void(Args...)>& handler, const std::type_identity_t<Args>&... args) {
    if (handler) {
        handler(args...);
    }
}

// One ad object of a stand-in SDK as its network sees it: the unit it asks for, its load, what filled
// it. The SDK facades derive their objects' shared state from it and turn the hooks into their network's
// events. Always held by shared_ptr: answers due later hold it too, so they never reach an object the
// game has already freed.
class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
public:
    SimulatedAd(AdNetwork network, AdFormat format, std::string unitId);
    virtual ~SimulatedAd() = default;
    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

    AdNetwork Network() const { return m_network; }
    AdFormat Format() const { return m_format; }
    const std::string& UnitId() const { return m_unitId; }
    // Tells the objects apart on the screen, where one unit may have several.
    uint64_t Serial() const { return m_serial; }

    // Asks the network for an ad; the answer comes on a later frame, through OnLoaded or OnFailedToLoad.
    // Ignored while a load is on its way or once the object is destroyed.
    void Load();
    bool IsLoading() const { return m_state == State::Loading; }
    // Loaded, not yet shown, not expired, not destroyed.
    bool IsReady() const;
    // The last answer to a load (a repeated answer changes nothing).
    const LoadAnswer& LastAnswer() const { return m_answer; }
    // Loads that filled so far.
    uint64_t Fills() const { return m_fills; }

    // Leaves the screen and drops what was due for the object, unless its unit's fault answers it anyway.
    void Destroy();
    bool IsDestroyed() const { return m_destroyed; }

    // Whether its SDK can tell the game that a loaded ad did not show. One that cannot shows every fill,
    // so the fault of fills that fail to show passes it by.
    virtual bool ReportsShowFailures() const { return true; }

    // The network's answer, from the simulator; `repeat` is the second of a doubled answer.
    void TakeAnswer(const LoadAnswer& answer, bool repeat);

    // What the facades turn into their network's events. The core calls them on the main thread, on a
    // frame after what caused them, and not once the object is destroyed (but for a fault's answer).
    virtual void OnLoaded() {}
    virtual void OnFailedToLoad(LoadFailure /*failure*/) {}
    // On screen: a full-screen ad opened, a banner's fill first seen.
    virtual void OnImpression() {}
    virtual void OnClicked() {}
    // A rewarded video played to its end.
    virtual void OnVideoCompleted() {}
    virtual void OnClosed(bool /*watchedToEnd*/) {}
    virtual void OnShowFailed(ShowFailure /*failure*/) {}

protected:
    // A full-screen ad is used up by showing it.
    void MarkShown() { m_state = State::Shown; }
    // After the load state, the answer or destruction changed, for what must follow it on screen.
    virtual void OnStateChanged() {}

private:
    enum class State { Idle, Loading, Loaded, Shown };

    AdNetwork m_network;
    AdFormat m_format;
    std::string m_unitId;
    uint64_t m_serial;
    State m_state = State::Idle;
    bool m_destroyed = false;
    LoadAnswer m_answer;
    uint64_t m_fills = 0;
    double m_loadedAt = 0.0;
};

}  // namespace services
