#pragma once

#include <functional>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/adnetworks/SimulatedAd.h"

namespace services {

// What every network F ad object shares. The SDK starts with the first of them. Events reach the game
// through the scene object an ad object is registered with, so those of an object never registered, or
// whose scene object is gone, are dropped (the first one with a warning), as the real SDK's would be.
class NetworkFObject {
public:
    explicit NetworkFObject(std::string placementId);

    void Register(engine::SceneObject& object) { m_object = &object; }

    template <class... Args>
    void Raise(const std::function<void(Args...)>& handler, const std::type_identity_t<Args>&... args) {
        if (Delivers()) {
            RaiseEvent(handler, args...);
        }
    }

private:
    bool Delivers();

    std::string m_placementId;
    engine::Handle<engine::SceneObject> m_object;
    bool m_warned = false;
};

// The error texts of network F's failure events.
std::string NetworkFLoadError(LoadFailure failure, const std::string& placementId);
std::string NetworkFShowError(ShowFailure failure);

}  // namespace services
