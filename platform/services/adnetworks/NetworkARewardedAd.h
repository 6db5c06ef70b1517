#pragma once

#include <functional>
#include <string>

#include "platform/services/adnetworks/AdStateHolder.h"
#include "platform/services/adnetworks/NetworkASdk.h"

namespace services {

struct NetworkARewardedEvents {
    NetworkAEvent OnAdOpening;
    NetworkAEvent OnAdClosed;
    // The video played to its end; comes before the close.
    std::function<void(const NetworkAEventSender& sender, const NetworkAReward& reward)> OnUserEarnedReward;
};

// Network A's rewarded ad object for one unit. A video closed before its end earns nothing. Like the
// interstitial, a load that does not fill raises no event. Released when it goes.
class NetworkARewardedAd {
public:
    explicit NetworkARewardedAd(std::string unitId);
    ~NetworkARewardedAd();
    NetworkARewardedAd(NetworkARewardedAd&&) noexcept;
    NetworkARewardedAd& operator=(NetworkARewardedAd&&) noexcept;

    const std::string& UnitId() const;
    NetworkARewardedEvents& Events();

    // Loads with the default ad request.
    void LoadAd();
    bool IsLoaded() const;
    // On the screen until the player closes it; false, without an event, when it cannot show.
    bool Show();

    class State;

private:
    AdStateHolder<State> m_state;
};

}  // namespace services
