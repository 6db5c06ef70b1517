#pragma once

#include <string>
#include <utility>

#include "platform/services/adnetworks/NetworkFObject.h"
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"

namespace services {

// What network F's interstitial and rewarded video objects share: a full-screen ad whose events go out
// through the scene object it is registered with. `Events` is the object's own set of handlers; a
// rewarded one also has the video's completion and the reward.
template <class Events>
class NetworkFFullScreenState : public SimulatedFullScreenAd {
public:
    NetworkFFullScreenState(AdFormat format, std::string placementId)
        : SimulatedFullScreenAd(AdNetwork::F, format, placementId), object(std::move(placementId)) {}

    Events events;
    NetworkFObject object;

    void OnLoaded() override { object.Raise(events.DidLoad); }
    void OnFailedToLoad(LoadFailure failure) override {
        object.Raise(events.DidFailWithError, NetworkFLoadError(failure, UnitId()));
    }
    void OnImpression() override { object.Raise(events.WillLogImpression); }
    void OnClicked() override { object.Raise(events.DidClick); }
    void OnVideoCompleted() override {
        if constexpr (requires { events.VideoComplete; }) {
            object.Raise(events.VideoComplete);
            object.Raise(events.DidSucceed);
        }
    }
    void OnClosed(bool /*watchedToEnd*/) override { object.Raise(events.DidClose); }
    void OnShowFailed(ShowFailure failure) override {
        object.Raise(events.DidFailWithError, NetworkFShowError(failure));
    }
};

}  // namespace services
