/*
 * Sorts countries into consent regions from a JSON asset and keeps the player's answer in the
 * preference store. Configure has to come before Answer for a choice to be stored; without a store
 * the answer lives in memory only. Region and choice together decide whether WhenAnswered queues a
 * callback or runs it at once, and Answer empties that queue before it calls the watchers.
 */
#include "core/Consent.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Resources.h"

namespace KaloGame {

namespace {

constexpr std::array<std::string_view, 3> kKnownKeys = {"source", "optIn", "optOut"};
// These texts are also the stored form of the choice: after renaming one, answers saved under the
// old text read as Unanswered.
constexpr std::array<std::pair<ConsentChoice, std::string_view>, 3> kChoiceNames = {
    {{ConsentChoice::Unanswered, "unanswered"},
     {ConsentChoice::Accepted, "accepted"},
     {ConsentChoice::Rejected, "rejected"}}};

void LogFault(const engine::JsonFault& fault) {
    engine::Log::Error(engine::FormatFault(ConsentCountries::kFile, fault));
}

// Reads into a local vector first, so a fault in one key adds nothing to `out` and leaves the
// other key's list usable.
void ReadCountries(const nlohmann::json& document, std::string_view key,
                   std::set<std::string, std::less<>>& out) {
    std::vector<std::string> countries;
    if (const std::optional<engine::JsonFault> fault =
            engine::ReadOptionalKey(document, key, "", countries)) {
        LogFault(*fault);
        return;
    }
    out.insert(countries.begin(), countries.end());
}

// Unknown text counts as Unanswered, so in an OptIn region a damaged record withholds personal
// data instead of granting it.
ConsentChoice ChoiceNamed(std::string_view name) {
    for (const auto& [choice, text] : kChoiceNames) {
        if (text == name) {
            return choice;
        }
    }
    return ConsentChoice::Unanswered;
}

}  // namespace

std::string_view ConsentChoiceName(ConsentChoice choice) {
    for (const auto& [each, text] : kChoiceNames) {
        if (each == choice) {
            return text;
        }
    }
    return kChoiceNames.front().second;
}

ConsentCountries ConsentCountries::Load(engine::Resources& resources) {
    ConsentCountries countries;
    const std::shared_ptr<const engine::JsonAsset> asset = resources.Load<engine::JsonAsset>(kResourcePath);
    if (!asset) {
        return countries;
    }
    if (!asset->json.is_object()) {
        LogFault({"", "expected an object"});
        return countries;
    }
    // An unknown key is only logged; the two lists are still read.
    if (const std::optional<std::string> unknown = engine::FindUnknownKey(asset->json, kKnownKeys)) {
        LogFault({"", "unknown key \"" + *unknown + "\""});
    }
    ReadCountries(asset->json, "optIn", countries.optIn);
    ReadCountries(asset->json, "optOut", countries.optOut);
    return countries;
}

// A country in both lists is OptIn, the stricter region. The match is exact, letter case included.
ConsentRegion ConsentCountries::RegionOf(std::string_view country) const {
    if (optIn.contains(country)) {
        return ConsentRegion::OptIn;
    }
    return optOut.contains(country) ? ConsentRegion::OptOut : ConsentRegion::None;
}

Consent& Consent::Instance() {
    return engine::Engine::Current().GetWorld().Get<Consent>(
        [] { return std::unique_ptr<Consent>(new Consent()); });
}

// Keeps a pointer to `store`, which must outlive every later Answer.
void Consent::Configure(ConsentRegion region, engine::PreferenceStore& store, int panelVersion) {
    m_store = &store;
    m_panelVersion = panelVersion;
    m_state.region = region;
    // Any difference in version voids the record: stored 1 against panel 2 gives Unanswered, and
    // so does stored 3.
    const bool currentPanel = store.GetInt(kVersionKey, 0) == panelVersion;
    m_state.choice = currentPanel ? ChoiceNamed(store.GetString(kChoiceKey)) : ConsentChoice::Unanswered;
}

void Consent::Answer(ConsentChoice choice, std::string_view utcTime) {
    m_state.choice = choice;
    engine::Log::Info("consent: " + std::string(ConsentChoiceName(choice)));
    if (m_store != nullptr) {
        m_store->SetString(kChoiceKey, ConsentChoiceName(choice));
        m_store->SetString(kTimeKey, utcTime);
        m_store->SetInt(kVersionKey, m_panelVersion);
    }
    // The queue is moved out before the calls, so a callback that ends up in WhenAnswered cannot
    // disturb this loop, and each one runs once.
    std::vector<std::function<void()>> waiting = std::exchange(m_waiting, {});
    for (const std::function<void()>& then : waiting) {
        then();
    }
    for (const std::function<void()>& onChange : m_watchers) {
        onChange();
    }
}

void Consent::WhenAnswered(std::function<void()> then) {
    if (m_state.AwaitingAnswer()) {
        m_waiting.push_back(std::move(then));
    } else {
        then();
    }
}

}  // namespace KaloGame
