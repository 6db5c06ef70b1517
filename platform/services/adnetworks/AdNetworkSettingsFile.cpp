/*
 * Reads ad network settings from JSON over values already in place, so that files applied in turn
 * layer field by field. SettingsReader walks the document, passing each node's JSON pointer down
 * with it, and gathers faults while it goes on with the rest. ApplyAdNetworkSettingsFile reads the
 * file and puts its name into those faults. LoadAdNetworkSettings applies the default, user and
 * command line files in that order and has their faults logged.
 */
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/QuotedText.h"
#include "platform/services/UrlOpener.h"

namespace services {

namespace {

// Both bounds are inclusive. `expected` is the wording used in the fault, so it has to change
// together with the numbers.
struct Range {
    double least;
    double most;
    std::string_view expected;
};

constexpr Range kFillRange{0.0, 1.0, "a number from 0 to 1"};
// Also bounds a network's startSeconds.
constexpr Range kLatencyRange{0.0, 60.0, "a number of seconds from 0 to 60"};
constexpr Range kExpiryRange{0.0, 86400.0, "a number of seconds from 0 (never) to 86400"};
constexpr Range kVideoRange{0.5, 300.0, "a number of seconds from 0.5 to 300"};
constexpr Range kCloseRange{0.0, 300.0, "a number of seconds from 0 to 300"};
constexpr Range kRewardRange{0.0, 1e6, "a number from 0 to 1000000"};
constexpr Range kTimeoutRange{1.0, 300.0, "a number of seconds from 1 to 300"};
constexpr Range kRetryRange{0.1, 3600.0, "a number of seconds from 0.1 to 3600"};
// Never below 1, so that the delay between retries cannot shrink.
constexpr Range kFactorRange{1.0, 10.0, "a number from 1 to 10"};

// These lists only decide which keys are reported as unknown. A key that is read below but not
// listed here would be applied and reported all the same, so a new key goes in both places.
constexpr std::array<std::string_view, 3> kTopKeys = {"networks", "screen", "mediation"};
constexpr std::array<std::string_view, 5> kMediationKeys = {
    "bannerLoadTimeoutSeconds", "fullScreenLoadTimeoutSeconds", "retryFirstSeconds", "retryFactor",
    "retryMostSeconds"};
constexpr std::array<std::string_view, 3> kScreenKeys = {"interstitialCloseSeconds", "videoSeconds",
                                                         "videoCloseSeconds"};
// The count is written out: one too small does not compile, while one too large leaves an empty
// name at the end, and an empty key would then pass as known.
constexpr std::array<std::string_view, 16> kNetworkKeys = {
    "fill",         "latencySeconds",      "fault",         "countries",       "units",
    "startSeconds", "startNeverCompletes", "expirySeconds", "supported",       "rewardAmount",
    "rewardType",   "advertisers",         "placements",    "bannerPlacement", "nonPersonalisedFill",
    "consentReady"};
constexpr std::array<std::string_view, 4> kUnitKeys = {"fill", "latencySeconds", "fault", "countries"};
constexpr std::array<std::string_view, 3> kCountryKeys = {"fill", "latencySeconds", "fault"};
constexpr std::array<std::string_view, 2> kAdvertiserKeys = {"name", "url"};

// FaultMode accepts only the faults listed here and names them in this order, so a new AdFault has
// to be added to the list before a file can use it.
constexpr std::array<AdFault, 5> kFaults = {AdFault::None, AdFault::NeverAnswers, AdFault::AnswersTwice,
                                            AdFault::AnswersAfterDestroy, AdFault::LoadedThenFailsToShow};

// Checks the form alone: "US" and "ZZ" pass, "us" and "USA" do not. The casts keep isupper defined
// for bytes above 0x7f.
bool IsCountryCode(std::string_view code) {
    return code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) != 0 &&
           std::isupper(static_cast<unsigned char>(code[1])) != 0;
}

// Reads one document, gathering every fault with its pointer.
class SettingsReader {
public:
    void Document(const nlohmann::json& document, AdNetworkSettings& settings) {
        // The empty pointer stands for the document itself; each level below appends its own key.
        if (!IsObject(document, "")) {
            return;
        }
        ReportUnknownKeys(document, "", kTopKeys);
        // An absent section is no fault and leaves its settings as they were.
        if (const auto screen = document.find("screen"); screen != document.end()) {
            Screen(*screen, "/screen", settings.screen);
        }
        if (const auto networks = document.find("networks"); networks != document.end()) {
            Networks(*networks, "/networks", settings);
        }
        if (const auto mediation = document.find("mediation"); mediation != document.end()) {
            Mediation(*mediation, "/mediation", settings.mediation);
        }
    }

    // Moves the faults out of the reader, so it is meant to be called once, after Document.
    std::vector<engine::JsonFault> TakeFaults() { return std::move(m_faults); }

private:
    // Each field is read on its own, so a faulty one keeps its former value while the others are
    // still set.
    void Screen(const nlohmann::json& object, const std::string& pointer, AdScreenTimings& timings) {
        if (!IsObject(object, pointer)) {
            return;
        }
        ReportUnknownKeys(object, pointer, kScreenKeys);
        Assign(Ranged(object, pointer, "interstitialCloseSeconds", kCloseRange),
               timings.interstitialCloseSeconds);
        Assign(Ranged(object, pointer, "videoSeconds", kVideoRange), timings.videoSeconds);
        Assign(Ranged(object, pointer, "videoCloseSeconds", kCloseRange), timings.videoCloseSeconds);
    }

    void Mediation(const nlohmann::json& object, const std::string& pointer, MediationTimings& timings) {
        if (!IsObject(object, pointer)) {
            return;
        }
        ReportUnknownKeys(object, pointer, kMediationKeys);
        Assign(Ranged(object, pointer, "bannerLoadTimeoutSeconds", kTimeoutRange),
               timings.bannerLoadTimeoutSeconds);
        Assign(Ranged(object, pointer, "fullScreenLoadTimeoutSeconds", kTimeoutRange),
               timings.fullScreenLoadTimeoutSeconds);
        Assign(Ranged(object, pointer, "retryFirstSeconds", kRetryRange), timings.retryFirstSeconds);
        Assign(Ranged(object, pointer, "retryFactor", kFactorRange), timings.retryFactor);
        Assign(Ranged(object, pointer, "retryMostSeconds", kRetryRange), timings.retryMostSeconds);
        // Compared after both are assigned, since either may come from an earlier file. A file
        // that sets only retryFirstSeconds to 90, over a most of 60, gets this fault and the most
        // becomes 90.
        if (timings.retryMostSeconds < timings.retryFirstSeconds) {
            Fault(engine::ChildPointer(pointer, "retryMostSeconds"),
                  "expected no less than retryFirstSeconds; the retries keep the first delay");
            timings.retryMostSeconds = timings.retryFirstSeconds;
        }
    }

    void Networks(const nlohmann::json& object, const std::string& pointer, AdNetworkSettings& settings) {
        if (!IsObject(object, pointer)) {
            return;
        }
        for (const auto& [key, value] : object.items()) {
            const std::string child = engine::ChildPointer(pointer, key);
            bool known = false;
            for (const AdNetwork network : kAdNetworks) {
                // Names are compared exactly, so "a" is an unknown network. That fault points at
                // the parent object, with the name quoted in its text.
                if (key == AdNetworkName(network)) {
                    Network(value, child, settings.Of(network));
                    known = true;
                }
            }
            if (!known) {
                Fault(pointer, "unknown network " + QuotedText(key) + "; the networks are A, F and U");
            }
        }
    }

    // Keys that are absent keep their values, which lets a later file change a single setting of a
    // network.
    void Network(const nlohmann::json& object, const std::string& pointer, AdNetworkBehaviour& network) {
        if (!IsObject(object, pointer)) {
            return;
        }
        ReportUnknownKeys(object, pointer, kNetworkKeys);
        // At this level fill, latencySeconds and fault go straight into the network's defaults.
        // Those of countries and units are kept as overrides until Resolve lays them over the
        // defaults.
        AdFillOverride defaults = Fill(object, pointer);
        defaults.ApplyTo(network.defaults);
        Countries(object, pointer, network.countries);
        if (const auto units = object.find("units"); units != object.end()) {
            Units(*units, engine::ChildPointer(pointer, "units"), network);
        }
        Assign(Ranged(object, pointer, "startSeconds", kLatencyRange), network.startSeconds);
        Assign(Typed<bool>(object, pointer, "startNeverCompletes"), network.startNeverCompletes);
        Assign(Ranged(object, pointer, "expirySeconds", kExpiryRange), network.expirySeconds);
        Assign(Typed<bool>(object, pointer, "supported"), network.supported);
        Assign(Ranged(object, pointer, "nonPersonalisedFill", kFillRange), network.nonPersonalisedFill);
        Assign(Typed<bool>(object, pointer, "consentReady"), network.consentReady);
        Assign(Ranged(object, pointer, "rewardAmount", kRewardRange), network.rewardAmount);
        Assign(Typed<std::string>(object, pointer, "rewardType"), network.rewardType);
        if (const auto advertisers = object.find("advertisers"); advertisers != object.end()) {
            Advertisers(*advertisers, engine::ChildPointer(pointer, "advertisers"), network.advertisers);
        }
        if (const auto placements = object.find("placements"); placements != object.end()) {
            Placements(*placements, engine::ChildPointer(pointer, "placements"), network.placements);
        }
        Assign(Typed<std::string>(object, pointer, "bannerPlacement"), network.bannerPlacement);
    }

    void Placements(const nlohmann::json& list, const std::string& pointer, std::vector<std::string>& out) {
        // The list is taken whole or not at all: one empty or non-string id faults it and the
        // former list stays. An empty list passes, since all_of holds for no elements, and clears
        // the placements.
        const bool names =
            list.is_array() && std::all_of(list.begin(), list.end(), [](const nlohmann::json& id) {
                return id.is_string() && !id.get<std::string>().empty();
            });
        if (!names) {
            Fault(pointer, engine::ExpectedText("a list of placement ids", list));
            return;
        }
        // Replaces the former ids rather than adding to them.
        out = list.get<std::vector<std::string>>();
    }

    void Units(const nlohmann::json& object, const std::string& pointer, AdNetworkBehaviour& network) {
        if (!IsObject(object, pointer)) {
            return;
        }
        for (const auto& [unitId, value] : object.items()) {
            const std::string child = engine::ChildPointer(pointer, unitId);
            if (unitId.empty()) {
                Fault(child, "a unit id is never empty");
                continue;
            }
            if (!IsObject(value, child)) {
                continue;
            }
            ReportUnknownKeys(value, child, kUnitKeys);
            // Creates the unit on first sight and finds it again for a later file, so overrides
            // from several files gather in one entry. It comes after the checks so that a refused
            // unit leaves no entry behind.
            AdUnitSettings& unit = network.units[unitId];
            const AdFillOverride values = Fill(value, child);
            // Merged, because plain assignment would wipe the fields an earlier file set and this
            // one leaves out.
            Merge(values, unit.values);
            Countries(value, child, unit.countries);
        }
    }

    // Serves a network's object as well as a unit's; the pointer passed in tells a reader of the
    // fault which one it was.
    void Countries(const nlohmann::json& object, const std::string& pointer, CountryOverrides& countries) {
        const auto found = object.find("countries");
        if (found == object.end()) {
            return;
        }
        const std::string countriesPointer = engine::ChildPointer(pointer, "countries");
        if (!IsObject(*found, countriesPointer)) {
            return;
        }
        for (const auto& [code, value] : found->items()) {
            const std::string child = engine::ChildPointer(countriesPointer, code);
            if (!IsCountryCode(code)) {
                Fault(child, "expected a two-letter country code such as \"US\"");
                continue;
            }
            if (!IsObject(value, child)) {
                continue;
            }
            ReportUnknownKeys(value, child, kCountryKeys);
            // A country with no valid field still gets an entry, but one with all fields unset
            // changes nothing when Resolve applies it.
            Merge(Fill(value, child), countries[code]);
        }
    }

    // The list read replaces the former one. Faulty entries are dropped one at a time, and when
    // none is left the former list stays, so a bad list never empties `out`.
    void Advertisers(const nlohmann::json& list, const std::string& pointer, std::vector<AdCreative>& out) {
        if (!list.is_array() || list.empty()) {
            Fault(pointer, engine::ExpectedText("a list of {\"name\", \"url\"} objects", list));
            return;
        }
        std::vector<AdCreative> read;
        for (size_t index = 0; index < list.size(); ++index) {
            // JSON pointers name array elements by index from 0, so the second entry of network A
            // is "/networks/A/advertisers/1".
            const std::string child = engine::ChildPointer(pointer, std::to_string(index));
            const nlohmann::json& entry = list[index];
            if (!IsObject(entry, child)) {
                continue;
            }
            ReportUnknownKeys(entry, child, kAdvertiserKeys);
            const std::optional<std::string> name = Typed<std::string>(entry, child, "name");
            const std::optional<std::string> url = Typed<std::string>(entry, child, "url");
            if (!name || name->empty()) {
                Fault(engine::ChildPointer(child, "name"), "expected the advertiser's name");
            } else if (!url || !IsOpenableUrl(*url)) {
                Fault(engine::ChildPointer(child, "url"), "expected a plain http or https address");
            } else {
                read.push_back({*name, *url});
            }
        }
        if (!read.empty()) {
            out = std::move(read);
        }
    }

    // A faulty field comes back unset, just like an absent one, so the value from the wider scope
    // or the earlier file stands.
    AdFillOverride Fill(const nlohmann::json& object, const std::string& pointer) {
        AdFillOverride values;
        values.fill = Ranged(object, pointer, "fill", kFillRange);
        values.latencySeconds = Ranged(object, pointer, "latencySeconds", kLatencyRange);
        values.fault = FaultMode(object, pointer);
        return values;
    }

    // Fields unset in `from` keep what `into` has: a fill of 0.5 over a fill of 0.2 and a latency
    // of 3 gives 0.5 and 3. Unlike AdFillOverride::ApplyTo, the result may still have unset
    // fields, which fall through to the wider scope.
    static void Merge(const AdFillOverride& from, AdFillOverride& into) {
        into.fill = from.fill ? from.fill : into.fill;
        into.latencySeconds = from.latencySeconds ? from.latencySeconds : into.latencySeconds;
        into.fault = from.fault ? from.fault : into.fault;
    }

    // An explicit "None" is a set value, not an absent one, so it lifts a fault that a wider scope
    // has set.
    std::optional<AdFault> FaultMode(const nlohmann::json& object, const std::string& pointer) {
        const auto found = object.find("fault");
        if (found == object.end()) {
            return std::nullopt;
        }
        std::string names;
        for (const AdFault fault : kFaults) {
            if (found->is_string() && found->get<std::string>() == AdFaultName(fault)) {
                return fault;
            }
            // The list is complete only when no name matched, which is also the only case that
            // uses it.
            names += (names.empty() ? "" : ", ") + std::string(AdFaultName(fault));
        }
        Fault(engine::ChildPointer(pointer, "fault"), engine::ExpectedText("one of " + names, *found));
        return std::nullopt;
    }

    // An absent key gives nothing without a fault; a wrong type or a number out of range gives
    // nothing and a fault. Values are not clamped: a fill of 1 passes, while 1.5 is reported and
    // the former fill stays.
    std::optional<double> Ranged(const nlohmann::json& object, const std::string& pointer,
                                 std::string_view key, const Range& range) {
        const auto found = object.find(key);
        if (found == object.end()) {
            return std::nullopt;
        }
        if (found->is_number()) {
            const auto value = found->get<double>();
            if (value >= range.least && value <= range.most) {
                return value;
            }
        }
        Fault(engine::ChildPointer(pointer, key), engine::ExpectedText(range.expected, *found));
        return std::nullopt;
    }

    // Reads into a scratch value because the result of ReadOptionalKey tells only of a fault. The
    // contains test then separates a key that was given from one that was absent, so a
    // default-made V is never taken for a setting.
    template <class V>
    std::optional<V> Typed(const nlohmann::json& object, const std::string& pointer, std::string_view key) {
        std::optional<V> value;
        V read{};
        if (std::optional<engine::JsonFault> fault = engine::ReadOptionalKey(object, key, pointer, read)) {
            m_faults.push_back(std::move(*fault));
        } else if (object.contains(key)) {
            value = std::move(read);
        }
        return value;
    }

    // Leaves `out` alone when there is no value. The cast narrows the doubles that Ranged returns
    // to the float fields of the settings.
    template <class From, class To>
    static void Assign(const std::optional<From>& value, To& out) {
        if (value) {
            out = static_cast<To>(*value);
        }
    }

    // Reports as well as tests, so that on false a caller only has to return or go on to the next
    // entry.
    bool IsObject(const nlohmann::json& value, const std::string& pointer) {
        if (value.is_object()) {
            return true;
        }
        Fault(pointer, engine::ExpectedText("an object", value));
        return false;
    }

    // Each level passes its own list, so "countries" is known in a unit but reported inside a
    // country. The fault does not stop the known keys beside it from being read.
    void ReportUnknownKeys(const nlohmann::json& object, const std::string& pointer,
                           std::span<const std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Fault(pointer, "unknown key " + QuotedText(key));
            }
        }
    }

    void Fault(const std::string& pointer, std::string message) {
        m_faults.push_back({pointer, std::move(message)});
    }

    // Kept in the order of reading, which need not be that of the file: faults under "screen" come
    // before those under "networks", and "mediation" comes last.
    std::vector<engine::JsonFault> m_faults;
};

// Reads one file over `settings`, logging its faults; false when it is absent.
bool ApplyFile(const std::filesystem::path& file, AdNetworkSettings& settings) {
    // No value means the file is absent, an empty list that it was read without faults. An
    // unreadable file therefore counts as present, with its fault logged here.
    const std::optional<std::vector<std::string>> faults = ApplyAdNetworkSettingsFile(file, settings);
    for (const std::string& fault : faults.value_or(std::vector<std::string>{})) {
        engine::Log::Error(fault);
    }
    return faults.has_value();
}

}  // namespace

// Faults undo nothing: the valid values of a document stay applied beside the faults returned for
// the others.
std::vector<engine::JsonFault> ApplyAdNetworkSettings(const nlohmann::json& document,
                                                      AdNetworkSettings& settings) {
    SettingsReader reader;
    reader.Document(document, settings);
    return reader.TakeFaults();
}

// The settings are touched only once the text has parsed, so an unreadable or malformed file
// leaves them as they were and returns a single fault.
std::optional<std::vector<std::string>> ApplyAdNetworkSettingsFile(const std::filesystem::path& file,
                                                                   AdNetworkSettings& settings) {
    std::error_code error;
    // With an error code, a failed lookup gives false instead of throwing, and is then treated as
    // an absent file.
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    const std::string name = file.string();
    std::ifstream stream(file, std::ios::binary);
    // The type is tested besides the stream, since opening a directory can succeed on some
    // platforms.
    if (!std::filesystem::is_regular_file(file, error) || !stream) {
        return std::vector{
            engine::FormatFault(name, {"", "cannot be read; its ad network settings are not used"})};
    }
    std::ostringstream text;
    text << stream.rdbuf();
    nlohmann::json document;
    if (const std::optional<std::string> parseError = engine::ParseJson(text.str(), document)) {
        return std::vector{
            engine::FormatFault(name, {"", *parseError + "; its ad network settings are not used"})};
    }
    std::vector<std::string> faults;
    for (const engine::JsonFault& fault : ApplyAdNetworkSettings(document, settings)) {
        faults.push_back(engine::FormatFault(name, fault));
    }
    return faults;
}

// Starts from the structs' own initial values, and the last file to set a field wins: if the
// default file gives network A a fill of 0.6 and the user file 0.4, the fill is 0.4 while its
// other fields keep the default file's values.
AdNetworkSettings LoadAdNetworkSettings(const AdNetworkSettingsFiles& files) {
    AdNetworkSettings settings;
    // The flag says whether absence is an error. The pointers refer into `files`, which outlives
    // the loop, and spare copying the paths.
    const std::array<std::pair<const std::filesystem::path*, bool>, 3> inOrder = {{
        {&files.defaultFile, true},
        {&files.userFile, false},
        {&files.commandLineFile, true},
    }};
    for (const auto& [file, required] : inOrder) {
        // The empty path is tested first, so a file that was not named is skipped without a log
        // line. A file that is there but faulty also ends here, as ApplyFile has already logged
        // its faults.
        if (file->empty() || ApplyFile(*file, settings)) {
            continue;
        }
        if (required) {
            engine::Log::Error(engine::FormatFault(
                file->string(), {"", "not found; the ad networks keep their other settings"}));
        } else {
            engine::Log::Info("ad networks: no settings override at " + file->string());
        }
    }
    return settings;
}

}  // namespace services
