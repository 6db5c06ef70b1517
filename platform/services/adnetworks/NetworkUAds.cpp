/*
 * Runs network U's static interface on state kept per engine in NetworkUPlacements. Initialize
 * checks the device and the game id, then starts the network, which is handed LoadOwnPlacements to
 * load the configured placements. Load, IsReady and Show find ad objects by placement name, and
 * what happens to those objects is told to the listeners kept in the same state. Banners share
 * that state but are loaded and shown through NetworkUBanner.
 */
#include "platform/services/adnetworks/NetworkUAds.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/services/QuotedText.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/NetworkUBanner.h"
#include "platform/services/adnetworks/NetworkUPlacements.h"
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"

namespace services {

namespace {
constexpr size_t kGameIdDigits = 7;

// Compares with '0' to '9' directly, so the locale has no say: "1234567" passes, while "123456"
// (six characters) and "12345a7" fail.
bool IsGameId(std::string_view gameId) {
    return gameId.size() == kGameIdDigits &&
           std::all_of(gameId.begin(), gameId.end(), [](char c) { return c >= '0' && c <= '9'; });
}

AdNetworkSimulator& Network() {
    return AdNetworkSimulator::Of(AdNetwork::U);
}

// As the SDK does on a phone once started: it fetches the game's placements itself and keeps them
// cached, ready before the game asks for any of them.
void LoadOwnPlacements() {
    const AdNetworkBehaviour& behaviour = Network().Behaviour();
    for (const std::string& placementId : behaviour.placements) {
        NetworkUAds::Load(placementId);
    }
    // An empty name means the game has no banner placement, so no banner object is made.
    if (!behaviour.bannerPlacement.empty()) {
        NetworkUBanner::Load(behaviour.bannerPlacement);
    }
}
}  // namespace

// The derived part is already destroyed here; RemoveListener uses only the address and calls no
// virtual method.
NetworkUListener::~NetworkUListener() {
    NetworkUAds::RemoveListener(*this);
}

bool NetworkUAds::IsSupported() {
    return Network().Behaviour().supported;
}

void NetworkUAds::Initialize(const std::string& gameId) {
    if (!IsSupported()) {
        engine::Log::Info("network U: this device is not supported; the SDK stays uninitialised");
        return;
    }
    if (!IsGameId(gameId)) {
        const std::string message = "Invalid game id " + QuotedText(gameId) + ": expected seven digits";
        engine::Log::Info("network U: " + message);
        // The listeners hear of the error after Initialize has returned. The message is captured
        // by value because the local one is gone by then.
        Network().Later([message] {
            NetworkUPlacements::Get().Notify(
                [&message](NetworkUListener& listener) { listener.OnAdsDidError(message); });
        });
        return;
    }
    Network().Start(LoadOwnPlacements);
}

bool NetworkUAds::IsInitialized() {
    return Network().Started();
}

void NetworkUAds::AddListener(NetworkUListener& listener) {
    std::vector<NetworkUListener*>& listeners = NetworkUPlacements::Get().listeners;
    // Adding a listener twice keeps one entry, so it hears each event once and a single removal is
    // enough.
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) {
        listeners.push_back(&listener);
    }
}

void NetworkUAds::RemoveListener(NetworkUListener& listener) {
    // A listener may go after its engine, whose placements went with it.
    if (NetworkUPlacements* state = NetworkUPlacements::Find()) {
        // Erasing a listener that was never added, or was already removed, changes nothing.
        std::erase(state->listeners, &listener);
    }
}

// The first load of a name creates its ad object and later loads reuse it, so a name has at most
// one object here. A call while its load is still on the way is ignored by SimulatedAd::Load.
void NetworkUAds::Load(const std::string& placementId) {
    auto& placements = NetworkUPlacements::Get().placements;
    auto found = placements.find(placementId);
    if (found == placements.end()) {
        found = placements.emplace(placementId, MakeNetworkUPlacement(placementId)).first;
    }
    found->second->Load();
}

bool NetworkUAds::IsReady(const std::string& placementId) {
    const NetworkUPlacements& state = NetworkUPlacements::Get();
    // The banner answers first for its own name, even when it is not ready; the video placements
    // are not asked then.
    if (state.banner && state.banner->UnitId() == placementId) {
        return state.banner->IsReady();
    }
    // Uses find, so asking about an unknown name creates no entry and gives false.
    const auto found = state.placements.find(placementId);
    return found != state.placements.end() && found->second->IsReady();
}

void NetworkUAds::Show(const std::string& placementId) {
    auto& placements = NetworkUPlacements::Get().placements;
    if (const auto found = placements.find(placementId); found != placements.end()) {
        found->second->Show();
    } else {
        // A name never loaded has no ad object whose hooks could report the failure, so it is
        // reported from here.
        NetworkUPlacements::ShowFailedLater(ShowFailure::NotReady, placementId);
    }
}

}  // namespace services
