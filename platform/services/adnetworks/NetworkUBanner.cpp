/*
 * Keeps network U's single banner, held in NetworkUPlacements with its position. Load creates or
 * replaces it, Show puts a ready one on the screen and tells the listeners, and Hide takes it off.
 * A Show for a placement other than the one held fails as not ready.
 */
#include "platform/services/adnetworks/NetworkUBanner.h"

#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/NetworkUPlacements.h"

namespace services {

void NetworkUBanner::SetPosition(NetworkUBannerPosition position) {
    // Only stored: a banner already on the screen stays where it is until the next Show reads the
    // position.
    NetworkUPlacements::Get().bannerPosition = position;
}

void NetworkUBanner::Load(const std::string& placementId) {
    NetworkUPlacements& state = NetworkUPlacements::Get();
    if (state.banner && state.banner->UnitId() != placementId) {
        // Destroy comes before the reset because other holders of the shared pointer may keep the
        // object alive; it must leave the screen all the same.
        state.banner->Destroy();
        state.banner.reset();
    }
    if (!state.banner) {
        state.banner = MakeNetworkUBanner(placementId, state.bannerPosition);
    }
    state.banner->Load();
}

void NetworkUBanner::Show(const std::string& placementId) {
    const NetworkUPlacements& state = NetworkUPlacements::Get();
    const std::shared_ptr<SimulatedBanner> banner = state.banner;
    if (!banner || banner->UnitId() != placementId || !banner->IsReady()) {
        NetworkUPlacements::ShowFailedLater(ShowFailure::NotReady, placementId);
        return;
    }
    // Set again at each show, as the position may have changed since the banner was made.
    banner->SetEdge(NetworkUBannerEdge(state.bannerPosition));
    banner->SetVisible(true);
    // Being ready does not prove that the banner appeared, so the screen is asked after making it
    // visible.
    if (!banner->OnScreen()) {
        NetworkUPlacements::ShowFailedLater(ShowFailure::Internal, placementId);
        return;
    }
    AdNetworkSimulator::Of(AdNetwork::U).Deliver(banner, [](SimulatedAd& shown) {
        const std::string& id = shown.UnitId();
        NetworkUPlacements::Get().Notify([&id](NetworkUListener& listener) {
            // Start and finish come together, without waiting for Hide: one listener hears both
            // before the next hears either.
            listener.OnAdsDidStart(id);
            listener.OnAdsDidFinish(id, NetworkUShowResult::Finished);
        });
    });
}

void NetworkUBanner::Hide(bool destroy) {
    NetworkUPlacements& state = NetworkUPlacements::Get();
    if (!state.banner) {
        return;
    }
    // Without `destroy` the object and its fill are kept, so Show can bring it back while it is
    // still ready.
    state.banner->SetVisible(false);
    if (destroy) {
        state.banner->Destroy();
        state.banner.reset();
    }
}

}  // namespace services
