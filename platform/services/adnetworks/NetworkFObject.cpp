/*
 * Decides whether an ad object's events reach the game and words its failures. The Raise template
 * in the header asks Delivers before each handler call, so one check on the scene object's handle
 * covers every event.
 */
#include "platform/services/adnetworks/NetworkFObject.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/QuotedText.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"

namespace services {

NetworkFObject::NetworkFObject(std::string placementId) : m_placementId(std::move(placementId)) {
    AdNetworkSimulator::Of(AdNetwork::F).Start({});
}

// The handle is tested at each event, so delivery stops once the scene object goes and resumes
// after a new Register. The warning flag is never reset: an object warns once in its life, even if
// it loses a second scene object.
bool NetworkFObject::Delivers() {
    if (m_object.IsLive()) {
        return true;
    }
    if (!m_warned) {
        m_warned = true;
        engine::Log::Warning("network F: the ad object for " + QuotedText(m_placementId) +
                             " is not registered with a live scene object; its events are dropped");
    }
    return false;
}

std::string NetworkFLoadError(LoadFailure failure, const std::string& placementId) {
    return failure == LoadFailure::NoFill ? "No fill"
                                          : "Invalid placement id " + QuotedText(placementId) +
                                                ": not of the form "
                                                "APPID_PLACEMENTID";
}

std::string NetworkFShowError(ShowFailure failure) {
    switch (failure) {
        case ShowFailure::NotReady:
            return "Ad not loaded or no longer valid";
        case ShowFailure::AnotherAdShowing:
            return "Another full-screen ad is already showing";
        case ShowFailure::Internal:
            return "Internal error: the ad could not be shown";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "Ad not loaded or no longer valid";
}

}  // namespace services
