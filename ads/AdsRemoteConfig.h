#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ads/AdPlacement.h"
#include "platform/engine/EngineLocal.h"
#include "platform/services/RemoteConfigService.h"

namespace KaloGame {

// The waterfall order strings per ad type and device country. The orders are JSON documents keyed by
// country and held by the remote configuration service, so that the network order changes per country
// without a new app version; the built-in documents serve until the service is ready and whenever it
// has no value. Every lookup reports where its order came from.
class AdsRemoteConfig {
public:
    AdsRemoteConfig() = delete;

    static const std::string local;
    static const std::string ad_banner;
    static const std::string ad_inter;
    static const std::string ad_config;
    // The running engine's: whether the service was set up, and what its check answered.
    static engine::EngineLocal<bool> isRemoteConfigInitialized;
    static engine::EngineLocal<services::DependencyStatus> dependencyStatus;
    static const std::string local_banner_order_str;
    static const std::string local_interstitial_order_str;
    static const std::string local_rewarded_video_order_str;
    static const std::string default_config;
    static const std::map<AdPlacement, std::string> ad_config_keys;

    // An order string and where it came from: "remote ad_banner[us]" (the member of the remote document it
    // was read from), "built-in ad_banner[default]", or "fixed in the game", the last two with the reason
    // when a remote document could not serve.
    struct OrderLookup {
        std::string order;
        std::string origin;
    };

    // Starts the remote configuration; returns at once, the work goes on as the service answers.
    static void Init();

    static std::string GetBannerOrder();
    static std::string GetInterstitialOrder();
    static std::string GetRewardedVideoOrder(AdPlacement placement);
    // The order a request of `slot` gets now (`Banner`, `Interstitial` or a rewarded placement) and its
    // origin; the Get...Order functions return its order.
    static OrderLookup LookUpOrder(AdPlacement slot);

    static std::string GetRemoteConfigKey(AdPlacement placement);

    static std::string GetISOCode();
    static std::string GetISOCodeOnAndroid();
    static std::string GetISOCodeOnIOS();

    static std::string GetConfigStr(std::string_view jsonText, AdPlacement placement);
    // GetConfigStr's lookup, with the origin of its answer.
    static OrderLookup LookUpConfig(std::string_view jsonText, AdPlacement placement);
    static void ConfigGetEvent(bool remote, AdPlacement placement);

    // The steps of start-up, each after the service's answer to the one before.
    static void InitializeRemoteConfig();
    static void FetchDataAsync();
    static void FetchComplete(const services::FetchTask& task);

private:
    // The built-in document while the service is not set up, else the service's value of `key`.
    static std::string OrderDocument(std::string_view key, const std::string& builtIn);
    // The built-in document of the slot's ad type.
    static const std::string& BuiltInDocument(AdPlacement slot);
    // The placement's order for `country` in the built-in documents, for a faulty remote entry.
    static OrderLookup BuiltInOrder(AdPlacement placement, const std::string& country);
};

}  // namespace KaloGame
