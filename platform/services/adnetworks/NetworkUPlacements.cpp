/*
 * Holds network U's state in the current engine's world and turns what happens to its ad objects
 * into listener calls. The video and banner classes override SimulatedAd's hooks, and each hook
 * reaches the listeners through Notify. Failed loads share one helper that also schedules the
 * refill; failed shows go out as an error followed by a failed finish. NetworkUAds and
 * NetworkUBanner obtain their ad objects from the factories near the end and store them in this
 * state.
 */
#include "platform/services/adnetworks/NetworkUPlacements.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/QuotedText.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"

namespace services {

namespace {
constexpr std::string_view kRewardedMark = "reward";
// Density-independent sizes; BannerPlacement converts them with DevicePixels when it is
// constructed.
constexpr float kBannerWidth = 320.0f;
constexpr float kBannerHeight = 50.0f;
// Network U's SDK keeps its placements filled: one whose load found no ad is loaded again this many
// real seconds later.
constexpr double kRefillSeconds = 30.0;

// Lowers a copy and searches it, so "MyRewardedVideo" becomes "myrewardedvideo" and matches. The
// cast to unsigned char is needed because std::tolower is undefined for negative values, which a
// plain char may hold for non-ASCII bytes.
bool NamesRewardedPlacement(std::string_view placementId) {
    std::string lower(placementId);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower.find(kRewardedMark) != std::string::npos;
}

std::string LoadFailureMessage(LoadFailure failure, const std::string& placementId) {
    return failure == LoadFailure::NoFill
               ? "No fill for placement " + QuotedText(placementId)
               : "Placement " + QuotedText(placementId) + " is not a valid placement id";
}

std::string ShowFailureMessage(ShowFailure failure, const std::string& placementId) {
    switch (failure) {
        case ShowFailure::NotReady:
            return "Placement " + QuotedText(placementId) + " is not ready to be shown";
        case ShowFailure::AnotherAdShowing:
            return "Another ad is already showing";
        case ShowFailure::Internal:
            return "Internal error while showing placement " + QuotedText(placementId);
    }
    // Reached only by a value outside the enumerators.
    return "Placement " + QuotedText(placementId) + " is not ready to be shown";
}

// Tells the listeners that `placement`'s load failed and, for no fill, loads it again later unless it
// has been released by then.
void OnPlacementLoadFailed(SimulatedAd& placement, LoadFailure failure) {
    NetworkUPlacements::Get().NotifyLoadFailed(failure, placement.UnitId());
    // Only a lack of fill is tried again; an invalid id ends here, after its error.
    if (failure != LoadFailure::NoFill) {
        return;
    }
    // The timer holds a weak pointer, so waiting does not keep a released placement alive.
    // IsDestroyed is checked as well, since another holder may keep a destroyed object in memory.
    // If a refill finds no ad either, this function runs again and sets the next timer, so the
    // tries go on every 30 seconds or so.
    AdNetworkSimulator::Of(AdNetwork::U)
        .AfterRealSeconds(kRefillSeconds, [weak = placement.weak_from_this()] {
            if (const std::shared_ptr<SimulatedAd> live = weak.lock(); live && !live->IsDestroyed()) {
                live->Load();
            }
        });
}

// Clicks and the video's completion are not passed on as events of their own; the outcome is told
// once, when the ad closes.
class VideoPlacement final : public SimulatedFullScreenAd {
public:
    explicit VideoPlacement(const std::string& placementId)
        : SimulatedFullScreenAd(
              AdNetwork::U, NamesRewardedPlacement(placementId) ? AdFormat::Rewarded : AdFormat::Interstitial,
              placementId) {}

    void OnLoaded() override {
        Placements().Notify([this](NetworkUListener& listener) { listener.OnAdsReady(UnitId()); });
    }
    void OnFailedToLoad(LoadFailure failure) override { OnPlacementLoadFailed(*this, failure); }
    void OnImpression() override {
        Placements().Notify([this](NetworkUListener& listener) { listener.OnAdsDidStart(UnitId()); });
    }
    void OnClosed(bool watchedToEnd) override {
        // Only a rewarded video can be skipped: closed early it gives Skipped, watched to its end
        // Finished. An interstitial gives Finished even when `watchedToEnd` is false.
        const NetworkUShowResult result = Format() == AdFormat::Rewarded && !watchedToEnd
                                              ? NetworkUShowResult::Skipped
                                              : NetworkUShowResult::Finished;
        Placements().Notify(
            [this, result](NetworkUListener& listener) { listener.OnAdsDidFinish(UnitId(), result); });
    }
    void OnShowFailed(ShowFailure failure) override { Placements().NotifyShowFailed(failure, UnitId()); }

private:
    static NetworkUPlacements& Placements() { return NetworkUPlacements::Get(); }
};

// Its shows are answered by NetworkUBanner::Show itself, which knows of every show and not only a
// fill's first.
class BannerPlacement final : public SimulatedBanner {
public:
    // The edge given here is only the starting one; NetworkUBanner::Show sets it again.
    BannerPlacement(const std::string& placementId, NetworkUBannerPosition position)
        : SimulatedBanner(AdNetwork::U, placementId,
                          {DevicePixels(kBannerWidth), DevicePixels(kBannerHeight)},
                          NetworkUBannerEdge(position), false) {}

    void OnLoaded() override {
        NetworkUPlacements::Get().Notify(
            [this](NetworkUListener& listener) { listener.OnAdsReady(UnitId()); });
    }
    void OnFailedToLoad(LoadFailure failure) override { OnPlacementLoadFailed(*this, failure); }
};
}  // namespace

// Needs a current engine; code that may run without one uses Find.
NetworkUPlacements& NetworkUPlacements::Get() {
    return engine::Engine::Current().GetWorld().Get<NetworkUPlacements>();
}

NetworkUPlacements* NetworkUPlacements::Find() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().GetWorld().Find<NetworkUPlacements>()
                                        : nullptr;
}

// Walks a copy, because a listener may add or remove listeners while it is being told. With A, B
// and C registered, if A removes B and adds D, then B is skipped, C is told, and D waits for the
// next notification. The check compares pointers only, so a listener destroyed during the round is
// not touched. The calls finish before this returns, which lets callers capture locals by
// reference.
void NetworkUPlacements::Notify(const std::function<void(NetworkUListener&)>& notification) const {
    const std::vector<NetworkUListener*> told = listeners;
    for (NetworkUListener* listener : told) {
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) {
            notification(*listener);
        }
    }
}

void NetworkUPlacements::NotifyLoadFailed(LoadFailure failure, const std::string& placementId) const {
    const std::string message = LoadFailureMessage(failure, placementId);
    Notify([&message](NetworkUListener& listener) { listener.OnAdsDidError(message); });
}

// Two separate rounds: every listener gets its error before the first one gets the failed finish.
// The second round checks registration anew, so a listener that removes itself on the error does
// not hear the finish.
void NetworkUPlacements::NotifyShowFailed(ShowFailure failure, const std::string& placementId) const {
    const std::string message = ShowFailureMessage(failure, placementId);
    Notify([&message](NetworkUListener& listener) { listener.OnAdsDidError(message); });
    Notify([&placementId](NetworkUListener& listener) {
        listener.OnAdsDidFinish(placementId, NetworkUShowResult::Failed);
    });
}

void NetworkUPlacements::ShowFailedLater(ShowFailure failure, const std::string& placementId) {
    // Captures the name by value, since the caller's string may be gone when this runs, and looks
    // the state up only then.
    AdNetworkSimulator::Of(AdNetwork::U).Later([failure, placementId] {
        Get().NotifyShowFailed(failure, placementId);
    });
}

// Returns the base type, so callers do not depend on the class defined in this file.
std::shared_ptr<SimulatedFullScreenAd> MakeNetworkUPlacement(const std::string& placementId) {
    return std::make_shared<VideoPlacement>(placementId);
}

std::shared_ptr<SimulatedBanner> MakeNetworkUBanner(const std::string& placementId,
                                                    NetworkUBannerPosition position) {
    return std::make_shared<BannerPlacement>(placementId, position);
}

// Whatever is not TopCenter maps to the bottom edge.
BannerEdge NetworkUBannerEdge(NetworkUBannerPosition position) {
    return position == NetworkUBannerPosition::TopCenter ? BannerEdge::Top : BannerEdge::Bottom;
}

}  // namespace services
