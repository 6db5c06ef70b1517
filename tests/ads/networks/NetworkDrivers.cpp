/*
 * Gives the shared adapter tests one way to question three differently built adapters. Create()
 * hands the adapter to the caller and keeps a raw pointer, through which later answers are read,
 * so Create() must run first and the adapter must outlive the questions. Networks A and F share
 * one template fed by a small table of member pointers, while network U has its own driver that
 * asks the SDK about readiness and loads. The driver classes are local to this unit and are
 * reached through the three functions at the end.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/networks/AdNetworkA.h"
#include "ads/networks/AdNetworkF.h"
#include "ads/networks/AdNetworkU.h"
#include "ads/networks/NetworkDriver.h"
#include "platform/services/adnetworks/NetworkUAds.h"
#include "platform/services/adnetworks/NetworkUPlacements.h"

namespace adaptertest {

namespace {

using KaloGame::AdPlacement;

// The ad object at `idIdx` of a placement's objects, or null.
template <class Ad>
const Ad* At(const std::vector<Ad>& ads, int idIdx) {
    // The sign is tested before the cast, because a negative int would become a huge size_t. With
    // three ads, index 2 gives the last one, and 3 or -1 gives null.
    return idIdx >= 0 && static_cast<size_t>(idIdx) < ads.size() ? &ads[static_cast<size_t>(idIdx)] : nullptr;
}

template <class Ad>
const Ad* At(const std::map<AdPlacement, std::vector<Ad>>& ads, AdPlacement placement, int idIdx) {
    // find() leaves the map as it was, so a missing placement and a bad index both come back as
    // null and callers need one check.
    const auto found = ads.find(placement);
    return found == ads.end() ? nullptr : At(found->second, idIdx);
}

// Keeps the adapter it made.
template <class Made>
class DriverOf : public NetworkDriver {
public:
    std::unique_ptr<KaloGame::AdBase> Create() override {
        auto made = std::make_unique<Made>();
        // The pointer is taken before the return, because ownership moves out with `made`. A
        // second Create() points the driver at the newer adapter.
        m_adapter = made.get();
        return made;
    }
    KaloGame::AdBase& Adapter() override { return *m_adapter; }

protected:
    // Not owned: null until Create(), and dangling once the caller destroys the adapter.
    Made* m_adapter = nullptr;
};

// Networks A and F keep a unit list per kind and an ad object per unit; `Tables` names them.
template <class Tables>
class IndexedDriver final : public DriverOf<typename Tables::Adapter> {
public:
    std::string Unit(AdPlacement placement, int idIdx) const override {
        // at() throws for an index the list lacks, so a wrong index stops the test instead of
        // yielding a stray id.
        return Units(placement).at(static_cast<size_t>(idIdx));
    }
    bool Ready(AdPlacement placement, int idIdx) const override {
        if (placement == AdPlacement::Interstitial) {
            // The table's member pointer picks the vector, `interstitials` for network A and
            // `interstitialAds` for network F. `this->` is needed because m_adapter sits in a base
            // that depends on the template parameter.
            const auto* ad = At(this->m_adapter->*Tables::interstitials, idIdx);
            return ad != nullptr && Tables::ready(*ad);
        }
        const auto* ad = At(this->m_adapter->rewards, placement, idIdx);
        return ad != nullptr && Tables::ready(*ad);
    }
    bool LoadsBegun(AdPlacement placement) const override {
        // An ad object, or a reward key, counts as a load asked for, whether or not the ad has
        // arrived.
        return placement == AdPlacement::Interstitial ? !(this->m_adapter->*Tables::interstitials).empty()
                                                      : this->m_adapter->rewards.contains(placement);
    }
    size_t BannerUnits() const override { return (this->m_adapter->*Tables::bannerIds).size(); }

private:
    const std::vector<std::string>& Units(AdPlacement placement) const {
        switch (placement) {
            case AdPlacement::Banner:
                return this->m_adapter->*Tables::bannerIds;
            case AdPlacement::Interstitial:
                return this->m_adapter->*Tables::interstitialIds;
            default:
                // Placements other than the two above are looked up as rewards, and at() throws
                // for one without units.
                return (this->m_adapter->*Tables::rewardIds).at(placement);
        }
    }
};

struct TablesA {
    using Adapter = KaloGame::AdNetworkA;
    static constexpr auto bannerIds = &Adapter::unitid_banners;
    static constexpr auto interstitialIds = &Adapter::interstitialIds;
    static constexpr auto rewardIds = &Adapter::rewardUnitIds;
    static constexpr auto interstitials = &Adapter::interstitials;
    // A generic lambda, so that the same check takes interstitial and reward ad objects though
    // their types may differ.
    static constexpr auto ready = [](const auto& ad) { return ad.IsLoaded(); };
};

struct TablesF {
    using Adapter = KaloGame::AdNetworkF;
    static constexpr auto bannerIds = &Adapter::id_banners;
    static constexpr auto interstitialIds = &Adapter::id_interstitials;
    static constexpr auto rewardIds = &Adapter::rewardIds;
    static constexpr auto interstitials = &Adapter::interstitialAds;
    static constexpr auto ready = [](const auto& ad) { return ad.IsValid(); };
};

// Network U has one placement per kind and its SDK keeps their loads.
class DriverU final : public DriverOf<KaloGame::AdNetworkU> {
public:
    std::string Unit(AdPlacement placement, int /*idIdx*/) const override {
        switch (placement) {
            case AdPlacement::Banner:
                return m_adapter->placementId_banner;
            case AdPlacement::Interstitial:
                return m_adapter->placementId_video;
            default:
                return m_adapter->rewardIds.at(placement);
        }
    }
    bool Ready(AdPlacement placement, int idIdx) const override {
        return services::NetworkUAds::IsReady(Unit(placement, idIdx));
    }
    bool LoadsBegun(AdPlacement placement) const override {
        // Index 0 only fills the parameter, which Unit() ignores here.
        return services::NetworkUPlacements::Get().placements.contains(Unit(placement, 0));
    }
    size_t BannerUnits() const override { return 1; }
    void PrepareBanner() override { m_adapter->HideBanner(); }
};

}  // namespace

std::unique_ptr<NetworkDriver> NetworkADriver() {
    return std::make_unique<IndexedDriver<TablesA>>();
}

std::unique_ptr<NetworkDriver> NetworkFDriver() {
    return std::make_unique<IndexedDriver<TablesF>>();
}

std::unique_ptr<NetworkDriver> NetworkUDriver() {
    return std::make_unique<DriverU>();
}

}  // namespace adaptertest
