/*
 * Checks the settings files named in the options, starts a headless game, lets it run a few
 * seconds and prints what its ad manager ended up with. RunAdsDebug sets the order: file faults
 * end it before a game exists, and the tables come after the frames because they read the live
 * game's state. The printing helpers get that state from the run, the ad manager and the services'
 * shared instances. In watch mode the same game then plays on, its mediation trace going to the
 * output until the autopilot is done.
 */
#include "app/AdsDebug.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ads/Ads.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/MediationTrace.h"
#include "ads/Waterfall.h"
#include "app/AdStartUp.h"
#include "app/ConfigPaths.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/TuningFile.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"

namespace app {

namespace {

// As for a bad argument.
constexpr int kExitBadFile = 2;
constexpr int kExitCannotStart = 1;
// Long enough for the remote ad orders to arrive and the networks to start as their settings have them,
// and for the banner keeper's first request, three seconds in.
constexpr double kStartUpSeconds = 5.0;
constexpr int kLabelColumn = 14;

// The SDK stand-in behind each adapter, in the order the ad manager creates them.
struct NetworkPair {
    services::AdNetwork sdk;
    KaloGame::Advertiser adapter;
};
constexpr std::array<NetworkPair, 3> kNetworks = {{
    {services::AdNetwork::A, KaloGame::Advertiser::NetworkA},
    {services::AdNetwork::F, KaloGame::Advertiser::NetworkF},
    {services::AdNetwork::U, KaloGame::Advertiser::NetworkU},
}};

// Two decimals and the unit: 2.5 gives "2.50 s". snprintf ends the text with a null even if it has
// to cut it, so the conversion to a string has an end to find.
std::string Seconds(double seconds) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f s", seconds);
    return text.data();
}

// Fills up to `width` but adds at least one blank, so a label cannot run into its value: "banner"
// grows from 6 to 14 characters, a 14-character label to 15. An empty text gives a blank column.
std::string Padded(std::string text, size_t width = kLabelColumn) {
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
}

std::string Upper(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Every fault of the files named on the command line, each naming its file.
std::vector<std::string> FileFaults(const Options& options) {
    // Faults of both files are gathered before returning, so one run shows them together. What is
    // read here is thrown away; this pass is just the check.
    std::vector<std::string> faults;
    if (!options.remoteConfigFile.empty()) {
        const services::TuningFile read =
            services::ReadTuningFile(options.remoteConfigFile, services::TuningValueForm::StringsOrJsonText);
        faults = read.errors;
    }
    if (!options.adNetworksFile.empty()) {
        services::AdNetworkSettings scratch;
        // No result at all means that the file was not found and becomes a fault of its own; an
        // empty list means that the file was read without faults.
        const std::vector<std::string> adNetworkFaults =
            services::ApplyAdNetworkSettingsFile(options.adNetworksFile, scratch)
                .value_or(std::vector<std::string>{options.adNetworksFile.string() + ": not found"});
        faults.insert(faults.end(), adNetworkFaults.begin(), adNetworkFaults.end());
    }
    return faults;
}

// "started after 0.52 s (set to 0.50 s)", or why not.
std::string StartState(const AdStartUp& run, services::AdNetwork network) {
    const services::AdNetworkBehaviour& settings = services::AdNetworkSimulator::Of(network).Behaviour();
    // An observed start is reported whatever the settings say; they serve to explain a start that
    // was not seen. Lack of support is tested before a start that never completes, so with both
    // set the device is given as the reason.
    if (const std::optional<double> started = run.StartedAfter(network)) {
        return "started after " + Seconds(*started) + " (set to " + Seconds(settings.startSeconds) + ")";
    }
    if (!settings.supported) {
        return "not started: its SDK does not serve this device (\"supported\": false)";
    }
    if (settings.startNeverCompletes) {
        return "not started: its start-up never completes (\"startNeverCompletes\")";
    }
    return "not started within " + Seconds(run.Elapsed()) + " (set to " + Seconds(settings.startSeconds) +
           ")";
}

// "a1 ca-app-pub-.../1, a2 ..." for the units of `network`'s letter; "none" for no unit.
std::string UnitList(KaloGame::Advertiser network, const std::vector<std::string>& ids) {
    if (ids.empty()) {
        return "none";
    }
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::string(1, KaloGame::WaterfallLetter(network)) +
                std::to_string(i + 1) + " " + ids[i];
    }
    return text;
}

void PrintNetworks(const AdStartUp& run, const KaloGame::Ads& ads, std::ostream& out) {
    out << "Networks, after " << Seconds(run.Elapsed()) << " of a headless start-up:\n";
    for (const NetworkPair& pair : kNetworks) {
        out << "  " << Padded(std::string(KaloGame::ValueName(pair.adapter))) << StartState(run, pair.sdk)
            << "\n";
        // Adapters are matched by their advertiser, not by position, so a network the game left
        // out does not shift the others.
        const auto adapter = std::find_if(ads.Adapters().begin(), ads.Adapters().end(),
                                          [&](const auto& a) { return a->Advertiser() == pair.adapter; });
        if (adapter == ads.Adapters().end()) {
            out << "    no adapter: the game leaves this network out\n";
            continue;
        }
        const KaloGame::AdUnits units = (*adapter)->Units();
        out << "    " << Padded("banner") << UnitList(pair.adapter, units.banner) << "\n";
        out << "    " << Padded("interstitial") << UnitList(pair.adapter, units.interstitial) << "\n";
        for (const KaloGame::AdPlacement placement : ads.rewardedVideoPlacements) {
            // A placement without an entry is shown as "none", the same as one whose list of units
            // is empty.
            const auto ids = units.rewarded.find(placement);
            out << "    " << Padded(std::string(KaloGame::ValueName(placement)))
                << UnitList(pair.adapter,
                            ids == units.rewarded.end() ? std::vector<std::string>{} : ids->second)
                << "\n";
        }
    }
}

// Where the remote ad orders come from, and whether the service has them.
std::string RemoteOrdersState(const Options& options) {
    const std::filesystem::path file = options.remoteConfigFile.empty()
                                           ? DefaultRemoteConfigFile(options.configDirectory)
                                           : options.remoteConfigFile;
    // The causes are tested from the first needed to the last: the set-up, then the file, then the
    // fetch. A fetch status says something about the file only once the first two hold.
    if (!KaloGame::AdsRemoteConfig::isRemoteConfigInitialized) {
        return "none: the remote configuration is not set up (" +
               std::string(services::DependencyStatusName(KaloGame::AdsRemoteConfig::dependencyStatus)) + ")";
    }
    // With an error code, exists reports trouble through it instead of throwing; a path that
    // cannot be examined then counts as no file.
    std::error_code ignored;
    if (file.empty() || !std::filesystem::exists(file, ignored)) {
        return "none: no file " + (file.empty() ? std::string("remote-config.json") : file.string());
    }
    switch (services::RemoteConfigService::Instance().Info().lastFetchStatus) {
        case services::LastFetchStatus::Success:
            return file.string() + ", fetched";
        case services::LastFetchStatus::Failure:
            return file.string() + ", whose fetch failed: the built-in orders serve";
        // Leaves the switch for the return below it, which also gives the function a result should
        // the status hold some other value.
        case services::LastFetchStatus::Pending:
            break;
    }
    return file.string() + ", still being fetched";
}

// The networks of `disabled` that the order names, which the slot drops.
std::string DroppedNetworks(const KaloGame::Ads::SlotWaterfall& slot) {
    const std::vector<KaloGame::WaterfallToken> tokens = KaloGame::WaterfallTokens(slot.order.order);
    std::string text;
    // Goes through the disabled networks rather than the order's tokens, so a network the order
    // names twice is not listed twice for that. If the order names A and F while F and U are
    // disabled, just F is reported.
    for (const KaloGame::Advertiser network : slot.disabled) {
        if (std::any_of(tokens.begin(), tokens.end(),
                        [&](const auto& token) { return token.network == network; })) {
            text += (text.empty() ? "" : ", ") + std::string(KaloGame::ValueName(network));
        }
    }
    return text;
}

void PrintWaterfalls(KaloGame::Ads& ads, std::ostream& out) {
    out << "Waterfalls for " << Upper(KaloGame::AdsRemoteConfig::GetISOCode()) << ":\n";
    std::vector<KaloGame::AdPlacement> slots = {KaloGame::AdPlacement::Banner,
                                                KaloGame::AdPlacement::Interstitial};
    // The rewarded placements come from the ad manager, so a placement added there gets its row
    // here without a change.
    slots.insert(slots.end(), ads.rewardedVideoPlacements.begin(), ads.rewardedVideoPlacements.end());
    for (const KaloGame::AdPlacement slot : slots) {
        const KaloGame::Ads::SlotWaterfall waterfall = ads.NextWaterfall(slot);
        out << "  " << Padded(std::string(KaloGame::ValueName(slot))) << "order \"" << waterfall.order.order
            << "\" from " << waterfall.order.origin << "\n";
        // The entries are what is left to serve, while the line above shows the order as it was
        // given; the two can differ, and the dropped networks below explain disabled ones.
        const std::string served = KaloGame::WaterfallText(waterfall.entries);
        out << "  " << Padded("") << "serves " << (served.empty() ? "nothing" : served);
        if (const std::string dropped = DroppedNetworks(waterfall); !dropped.empty()) {
            out << " (drops " << dropped << ": disabled for this slot)";
        }
        out << "\n";
    }
}

// The walks of the start-up, which ran before anything was printed, then the rest of the autoplayed run
// with every waterfall walk's steps on `out` as they happen.
int Watch(AdStartUp& run, int levels, const std::vector<std::string>& startUpSteps, std::ostream& out) {
    out << "Waterfall walks while the autopilot plays " << levels << (levels == 1 ? " level" : " levels")
        << ":\n";
    for (const std::string& step : startUpSteps) {
        out << "  " << step << "\n";
    }
    out << std::flush;
    // The callback writes through a reference to `out`, so `out` has to outlive the following.
    // std::endl flushes line by line, which lets a reader see the steps during play.
    KaloGame::MediationTrace::Instance().Follow(
        [&out](const std::string& line) { out << "  " << line << std::endl; });
    const int exitCode = run.RunToEnd();
    KaloGame::MediationTrace::Instance().Follow({});
    return exitCode;
}

}  // namespace

int RunAdsDebug(const Options& options, std::ostream& out, std::ostream& errors) {
    // Done before the game is built, so a bad file costs no start-up and leaves `out` untouched.
    if (const std::vector<std::string> faults = FileFaults(options); !faults.empty()) {
        for (const std::string& fault : faults) {
            errors << "kalogame: " << fault << "\n";
        }
        errors << std::flush;
        return kExitBadFile;
    }
    // The autopilot is switched on just for watching. The game's own notices go to `errors`, which
    // keeps them apart from the tables on `out`; the autopilot's report shares `out`.
    AdStartUp run(options, errors, options.adsWatch, out);
    if (!run.StartError().empty()) {
        errors << "kalogame: " << run.StartError() << std::endl;
        return kExitCannotStart;
    }
    std::vector<std::string> startUpSteps;
    // Steps taken during start-up are kept rather than printed, since the tables are to come
    // first; Watch prints them under its heading.
    if (options.adsWatch) {
        KaloGame::MediationTrace::Instance().Follow(
            [&startUpSteps](const std::string& line) { startUpSteps.push_back(line); });
    }
    // Has to come before the state is read: the fetch, the network starts and a possible answer on
    // the privacy panel happen in these frames.
    run.Run(kStartUpSeconds);
    KaloGame::Ads* ads = run.Manager();
    if (ads == nullptr) {
        errors << "kalogame: the game started without its ad manager" << std::endl;
        return kExitCannotStart;
    }
    out << "Remote ad orders: " << RemoteOrdersState(options) << "\n";
    if (!run.ConsentAnswer().empty()) {
        out << "Privacy panel: asked for this country, answered \"" << run.ConsentAnswer()
            << "\" (--consent)\n";
    }
    PrintNetworks(run, *ads, out);
    PrintWaterfalls(*ads, out);
    out << std::flush;
    // Without watching the result is 0 even if some network did not start, as that is a finding
    // and not a failure; with it, the autopilot's exit code is passed on.
    return options.adsWatch ? Watch(run, options.levels, startUpSteps, out) : 0;
}

}  // namespace app
