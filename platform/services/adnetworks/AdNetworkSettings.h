#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/adnetworks/AdNetwork.h"

namespace services {

// How a network's answers go wrong, for tests of the paths a real SDK takes on a bad day.
enum class AdFault {
    None,
    // A load is never answered, neither filled nor failed.
    NeverAnswers,
    // Every load answer comes twice.
    AnswersTwice,
    // A load is answered only once its ad object has been destroyed, to the handlers it had.
    AnswersAfterDestroy,
    // A load always fills, and showing the ad then fails, where its SDK can report that (network A's
    // banner views cannot: they show every fill).
    LoadedThenFailsToShow,
};

// "NeverAnswers", as the settings file writes it.
std::string_view AdFaultName(AdFault fault);

// What a network answers for one unit in one country: the chance that a load fills, the least time an
// answer takes (up to half again as long), and its fault.
struct AdFill {
    float fill = 0.8f;
    float latencySeconds = 1.0f;
    AdFault fault = AdFault::None;
};

// Values that replace those of a wider scope where they are given.
struct AdFillOverride {
    std::optional<float> fill;
    std::optional<float> latencySeconds;
    std::optional<AdFault> fault;

    void ApplyTo(AdFill& values) const;
};

using CountryOverrides = std::map<std::string, AdFillOverride, std::less<>>;

struct AdUnitSettings {
    AdFillOverride values;
    // Per country, over the unit's values.
    CountryOverrides countries;
};

// One network's behaviour: its defaults, then per country, then per unit, then per unit and country.
struct AdNetworkBehaviour {
    AdFill defaults;
    CountryOverrides countries;
    std::map<std::string, AdUnitSettings, std::less<>> units;
    // Real seconds from the start call to its completion.
    float startSeconds = 0.5f;
    bool startNeverCompletes = false;
    // A loaded ad left unshown this long is no longer ready; 0 keeps it for ever.
    float expirySeconds = 3600.0f;
    // Whether the device is one the network serves (only network U's SDK asks).
    bool supported = true;
    // A non-personalised load fills at this share of the unit's fill: fewer advertisers bid without the
    // player's data.
    float nonPersonalisedFill = 1.0f;
    // Whether the network can take the player's consent signals; one that cannot is left out of every
    // waterfall while the consent it needs is missing.
    bool consentReady = true;
    // The placements the network's dashboard defines for the game, which network U's SDK loads itself
    // once started, as it does on a phone: video placements, and the one banner placement (none when
    // empty). Only network U's SDK reads them.
    std::vector<std::string> placements;
    std::string bannerPlacement;
    // What network A reports when a rewarded video has been watched.
    double rewardAmount = 1.0;
    std::string rewardType = "reward";
    // One of them fills each load that fills.
    std::vector<AdCreative> advertisers{{"Sample Advertiser", "https://www.example.com/"}};

    AdFill Resolve(std::string_view unitId, std::string_view country) const;
};

// How a full-screen ad plays, in real seconds from the moment it shows.
struct AdScreenTimings {
    float interstitialCloseSeconds = 3.0f;
    float videoSeconds = 15.0f;
    // A rewarded video's close button comes up this early; closing before the end forfeits the reward.
    float videoCloseSeconds = 5.0f;
};

// How long the game's mediation waits for a banner load and for a full-screen ad's load, and how it
// spaces the banner requests and the full-screen reloads that follow failures: the first retry after
// `retryFirstSeconds`, each later one `retryFactor` times the last, never more than `retryMostSeconds`; a
// success starts again from the first.
struct MediationTimings {
    float bannerLoadTimeoutSeconds = 10.0f;
    float fullScreenLoadTimeoutSeconds = 30.0f;
    float retryFirstSeconds = 0.5f;
    float retryFactor = 2.0f;
    float retryMostSeconds = 60.0f;
};

struct AdNetworkSettings {
    std::array<AdNetworkBehaviour, kAdNetworks.size()> networks;
    AdScreenTimings screen;
    MediationTimings mediation;

    AdNetworkBehaviour& Of(AdNetwork network) { return networks[static_cast<size_t>(network)]; }
    const AdNetworkBehaviour& Of(AdNetwork network) const { return networks[static_cast<size_t>(network)]; }
};

}  // namespace services
