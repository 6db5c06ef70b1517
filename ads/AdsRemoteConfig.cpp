/*
 * Decides the waterfall order for a placement and country. The order documents come from the
 * remote config service once it is initialised and from the built-in JSON before that. LookUpOrder
 * picks the document and LookUpConfig reads the country's entry, falling back to the built-in
 * document when the entry is faulty and to default_config when the document cannot be used. The
 * result carries the order and a text that tells where it came from. Init starts the asynchronous
 * setup and fetch, and lookups may come before either has finished.
 */
#include "ads/AdsRemoteConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "ads/Waterfall.h"
#include "analytics/AnalyticsWrapper.h"
#include "core/Logger.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/EventLogService.h"
#include "platform/services/QuotedText.h"

namespace KaloGame {

namespace {
constexpr std::string_view kInitAdsEvent = "[kalo]init ads";
constexpr std::string_view kRemoteConfigEvent = "remote ad config";
constexpr std::string_view kLocalConfigEvent = "local ad config";

// "2024-05-01 12:34:56" in local time.
std::string LocalTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t whole = std::chrono::system_clock::to_time_t(when);
    // localtime_r fills this local structure, so no static buffer is shared between threads.
    std::tm local{};
    localtime_r(&whole, &local);
    // The format gives 19 characters for a four-digit year, which leaves room to spare.
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text.data(), length);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The member for `country` (lower case), whatever the case of its name, else "default"; end() when
// neither is there. An exact name wins over one that differs only in case.
nlohmann::json::const_iterator CountryEntry(const nlohmann::json& document, const std::string& country) {
    if (const auto exact = document.find(country); exact != document.end()) {
        return exact;
    }
    // Names are compared in lower case, so a member "US" serves country "us". With several such
    // members the first in iteration order wins.
    for (auto member = document.begin(); member != document.end(); ++member) {
        if (Lower(member.key()) == country) {
            return member;
        }
    }
    return document.find("default");
}

// Why an order entry cannot serve, or nullopt when it can.
std::optional<std::string> EntryFault(const nlohmann::json& entry) {
    // The type is checked first because get<std::string>() throws on any other JSON type.
    if (!entry.is_string()) {
        return std::string("is ") + entry.type_name() + ", not an order string";
    }
    if (WaterfallTokens(entry.get<std::string>()).empty()) {
        return std::string("names no ad network");
    }
    return std::nullopt;
}

// Document key and country of each faulty entry already reported on this engine, so that one fault is
// one warning.
engine::EngineLocal<std::set<std::pair<std::string, std::string>>> reportedFaults;
}  // namespace

// The member that marks a built-in document: LookUpConfig reports a document without it as remote,
// so the built-in documents have to keep it.
const std::string AdsRemoteConfig::local = "local";
const std::string AdsRemoteConfig::ad_banner = "ad_banner";
const std::string AdsRemoteConfig::ad_inter = "ad_inter";
const std::string AdsRemoteConfig::ad_config = "ad_config";
// While this is false the built-in documents are served and ConfigGetEvent sends nothing to the
// event log service.
engine::EngineLocal<bool> AdsRemoteConfig::isRemoteConfigInitialized{false};
engine::EngineLocal<services::DependencyStatus> AdsRemoteConfig::dependencyStatus{
    services::DependencyStatus::UnavailableOther};

// BuiltInOrder parses these documents without handling faults, so they must stay valid JSON with a
// "default" member and usable strings. A country without its own member, such as "de", gets
// "default".
const std::string AdsRemoteConfig::local_banner_order_str = R"({
  "default": "a1,a2,f1,f2,u",
  "tr":      "a1,a2,f1,f2,u",
  "br":      "a1,a2,f1,f2,u",
  "us":      "a2,a1,f1,f2,u",
  "local":   ""
})";

const std::string AdsRemoteConfig::local_interstitial_order_str = R"({
  "default": "a2,a1,f1,f2,u",
  "tr":      "f2,f1,u,a1,a2",
  "br":      "a2,a1,u,f2,f1",
  "cn":      "u,f2,a1,a2,f1",
  "local":   ""
})";

// Shared by all rewarded placements, both as their built-in document and as the default value of
// their remote keys.
const std::string AdsRemoteConfig::local_rewarded_video_order_str = R"({
  "default": "f2,u,f1,a1,a2",
  "tr":      "f2,u,f1,a1,a2,a3,f3",
  "br":      "f2,u,f1,a1,a2,a3,f3",
  "cn":      "u,f2,a1,a2,f1",
  "local":   ""
})";

// The last resort, for a document that does not parse, is not an object or has neither the country
// nor "default".
const std::string AdsRemoteConfig::default_config = "a1,a2,f1,f2,u";

// The first two names have to equal ad_banner and ad_inter: InitializeRemoteConfig relies on the
// match to keep their own defaults.
const std::map<AdPlacement, std::string> AdsRemoteConfig::ad_config_keys = {
    {AdPlacement::Banner, "ad_banner"},
    {AdPlacement::Interstitial, "ad_inter"},
    {AdPlacement::SkipReward, "ad_skip"},
    {AdPlacement::SkinReward, "ad_skin"},
    {AdPlacement::CoinReward, "ad_mcoin"},
    {AdPlacement::GiftReward, "ad_gift"},
    {AdPlacement::ReviveReward, "ad_life"},
    {AdPlacement::TimeReward, "ad_time"},
    {AdPlacement::Challengelife, "ad_Challengelife"},
};

void AdsRemoteConfig::Init() {
    // The status may arrive later or not be Available; until InitializeRemoteConfig has run,
    // orders come from the built-in documents.
    services::RemoteConfigService::Instance().CheckDependenciesAsync([](services::DependencyStatus status) {
        dependencyStatus = status;
        if (status == services::DependencyStatus::Available) {
            InitializeRemoteConfig();
        } else {
            Logger::Log("Could not resolve all remote config dependencies: " +
                        std::string(services::DependencyStatusName(status)));
        }
    });
}

void AdsRemoteConfig::InitializeRemoteConfig() {
    services::RemoteDefaults defaults = {
        {ad_banner, local_banner_order_str},
        {ad_inter, local_interstitial_order_str},
        {ad_config, local_rewarded_video_order_str},
    };
    // The other placements' keys; the banner's and the interstitial's are set above.
    for (const auto& [placement, key] : ad_config_keys) {
        // try_emplace leaves a key that is already there alone, so ad_banner and ad_inter do not
        // receive the rewarded order although the loop meets them too.
        defaults.try_emplace(key, local_rewarded_video_order_str);
    }
    services::RemoteConfigService::Instance().SetDefaults(defaults);
    Logger::Log("RemoteConfig configured and ready!");
    // Raised after SetDefaults, because from now on OrderDocument reads from the service, and
    // before the fetch, so that requests made meanwhile are served from there.
    isRemoteConfigInitialized = true;
    services::EventLogService::Instance().LogEvent(kInitAdsEvent);
    FetchDataAsync();
}

void AdsRemoteConfig::FetchDataAsync() {
    Logger::Log("Fetching data...");
    // A cache lifetime of zero: always ask the server.
    services::RemoteConfigService::Instance().FetchAsync(std::chrono::seconds(0), FetchComplete);
}

// The task's own state only selects a log line; whether the fetched values are activated depends
// on the last fetch status the service reports.
void AdsRemoteConfig::FetchComplete(const services::FetchTask& task) {
    if (task.IsCanceled) {
        Logger::Log("Fetch canceled.");
    } else if (task.IsFaulted) {
        Logger::Log("Fetch encountered an error.");
    } else if (task.IsCompleted) {
        Logger::Log("Fetch completed successfully!");
    }
    services::RemoteConfigService& service = services::RemoteConfigService::Instance();
    const services::ConfigInfo info = service.Info();
    switch (info.lastFetchStatus) {
        case services::LastFetchStatus::Success:
            // Needed for the new values to take effect. The waterfalls pick them up at their next
            // sort, with no notice sent from here.
            service.ActivateFetched();
            Logger::Log("Remote data loaded and ready (last fetch time " + LocalTimeText(info.fetchTime) +
                        ").");
            break;
        case services::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == services::FetchFailureReason::Throttled) {
                Logger::Log("Fetch throttled until " + LocalTimeText(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == services::FetchFailureReason::Error) {
                Logger::Log("Fetch failed for unknown reason");
            }
            break;
        case services::LastFetchStatus::Pending:
            Logger::Log("Latest Fetch call still pending.");
            break;
    }
}

std::string AdsRemoteConfig::OrderDocument(std::string_view key, const std::string& builtIn) {
    if (!isRemoteConfigInitialized) {
        return builtIn;
    }
    return services::RemoteConfigService::Instance().GetValueString(key);
}

std::string AdsRemoteConfig::GetBannerOrder() {
    return LookUpOrder(AdPlacement::Banner).order;
}

std::string AdsRemoteConfig::GetInterstitialOrder() {
    return LookUpOrder(AdPlacement::Interstitial).order;
}

std::string AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement placement) {
    return LookUpOrder(placement).order;
}

// Nothing is cached: every call reads and parses the document again and reports a config event, so
// a new remote value shows at the next lookup.
AdsRemoteConfig::OrderLookup AdsRemoteConfig::LookUpOrder(AdPlacement slot) {
    return LookUpConfig(OrderDocument(GetRemoteConfigKey(slot), BuiltInDocument(slot)), slot);
}

std::string AdsRemoteConfig::GetRemoteConfigKey(AdPlacement placement) {
    const auto found = ad_config_keys.find(placement);
    // The map names every AdPlacement, so ad_config is left for a value outside the enumeration.
    return found != ad_config_keys.end() ? found->second : ad_config;
}

std::string AdsRemoteConfig::GetISOCode() {
    std::string code;
    // Without a current engine the platform counts as Desktop, so the code can still be asked for.
    const engine::PlatformKind platform = engine::Engine::HasCurrent()
                                              ? engine::Engine::Current().GetScreen().Platform()
                                              : engine::PlatformKind::Desktop;
    switch (platform) {
        case engine::PlatformKind::Android:
            code = GetISOCodeOnAndroid();
            break;
        case engine::PlatformKind::Ios:
            code = GetISOCodeOnIOS();
            break;
        case engine::PlatformKind::Desktop:
            code = services::DeviceBridge::Instance().SystemRegion();
            break;
    }
    // std::all_of is true for an empty range, so an empty code also becomes "unknown". That
    // matches no built-in member and leads to the "default" order.
    const bool blank =
        std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? "unknown" : code;
}

std::string AdsRemoteConfig::GetISOCodeOnAndroid() {
    const std::optional<services::Locale> locale = services::DeviceBridge::Instance().DefaultLocale();
    if (!locale) {
        engine::Log::Info("locale null");
        return {};
    }
    engine::Log::Info("Android lang: " + engine::LoggedValue(locale->language + "_" + locale->country));
    // Only the country part counts: the locale pt_BR gives "BR", which LookUpConfig lowers to
    // "br".
    return locale->country;
}

std::string AdsRemoteConfig::GetISOCodeOnIOS() {
    // GetISOCode turns the empty code into "unknown", so on iOS the built-in documents give their
    // "default" order.
    return {};
}

std::string AdsRemoteConfig::GetConfigStr(std::string_view jsonText, AdPlacement placement) {
    return LookUpConfig(jsonText, placement).order;
}

// Returns an order in every outcome handled here: the document's entry, the built-in one if that
// entry is faulty, or default_config. For a remote ad_banner of {"US": 5} and country "us", the
// entry is a number, so the result is the built-in "a2,a1,f1,f2,u", and its origin names both the
// built-in member and the fault.
AdsRemoteConfig::OrderLookup AdsRemoteConfig::LookUpConfig(std::string_view jsonText, AdPlacement placement) {
    const std::string country = Lower(GetISOCode());
    Logger::Log("country: " + country);
    const std::string key = GetRemoteConfigKey(placement);
    std::string why;
    try {
        nlohmann::json document;
        if (const std::optional<std::string> parseError = engine::ParseJson(jsonText, document)) {
            // Thrown to reach the handler below, so that a parse error and a wrong document type
            // end in the same fallback.
            throw std::runtime_error(*parseError);
        }
        if (!document.is_object()) {
            throw std::runtime_error("the order document is not a JSON object: " + std::string(jsonText));
        }
        const bool remote = !document.contains(local);
        // Sent before the entry is checked. A remote document that turns out unusable is therefore
        // followed by a second event, for the local order that replaces it.
        ConfigGetEvent(remote, placement);
        const std::string source = (remote ? "remote " : "built-in ") + key;
        if (const auto entry = CountryEntry(document, country); entry != document.end()) {
            const std::string member = source + "[" + entry.key() + "]";
            const std::optional<std::string> fault = EntryFault(*entry);
            if (!fault) {
                return {entry->get<std::string>(), member};
            }
            // emplace reports true only for a new pair of key and country. Lookups repeat with
            // each request, and without this check one faulty entry would warn every time.
            if (reportedFaults->emplace(key, country).second) {
                engine::Log::Warning("[ads]ad order document " + services::QuotedText(key) + ", country " +
                                     services::QuotedText(country) + ": the entry " +
                                     services::QuotedText(entry.key()) + " " + *fault +
                                     "; the built-in order is used");
            }
            ConfigGetEvent(false, placement);
            OrderLookup builtIn = BuiltInOrder(placement, country);
            // The origin keeps the rejected member and its fault, so the reason for the built-in
            // order stays visible to whoever reads the lookup.
            builtIn.origin += " (" + member + " " + *fault + ")";
            return builtIn;
        }
        // Reached only when CountryEntry found nothing; the function then goes on to
        // default_config below.
        why = source + " has neither \"" + country + "\" nor \"default\"";
    } catch (const std::exception& error) {
        Logger::Log(error);
        why = key + ": " + error.what();
    }
    ConfigGetEvent(false, placement);
    return {default_config, "fixed in the game (" + why + ")"};
}

const std::string& AdsRemoteConfig::BuiltInDocument(AdPlacement slot) {
    // Every slot other than the banner and the interstitial shares the rewarded document.
    return slot == AdPlacement::Banner         ? local_banner_order_str
           : slot == AdPlacement::Interstitial ? local_interstitial_order_str
                                               : local_rewarded_video_order_str;
}

AdsRemoteConfig::OrderLookup AdsRemoteConfig::BuiltInOrder(AdPlacement placement,
                                                           const std::string& country) {
    const nlohmann::json document = nlohmann::json::parse(BuiltInDocument(placement));
    // The iterator is used without a check, which holds as long as each built-in document has a
    // "default" member.
    const auto entry = CountryEntry(document, country);
    return {entry->get<std::string>(), "built-in " + GetRemoteConfigKey(placement) + "[" + entry.key() + "]"};
}

void AdsRemoteConfig::ConfigGetEvent(bool remote, AdPlacement placement) {
    // The two reports have separate conditions: the event log needs the remote config set up, the
    // design event needs AnalyticsWrapper to be initialised. A remote SkinReward order gives the
    // event "ads:config:remote:SkinReward".
    if (isRemoteConfigInitialized) {
        services::EventLogService::Instance().LogEvent(remote ? kRemoteConfigEvent : kLocalConfigEvent);
    }
    if (AnalyticsWrapper::Inited) {
        services::AnalyticsService::Instance().DesignEvent(
            std::string(remote ? "ads:config:remote:" : "ads:config:local:") +
            std::string(ValueName(placement)));
    }
    Logger::Log(remote ? "got remote config" : "got local config");
}

}  // namespace KaloGame
