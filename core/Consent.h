#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class PreferenceStore;
class Resources;
}  // namespace engine

namespace KaloGame {

// What the device's country asks of the game before it shares the player's data.
enum class ConsentRegion {
    None,    // plays as it always has
    OptIn,   // personalised ads and identifying analytics wait for the player's yes
    OptOut,  // plays as it always has; the player may object to the sale or sharing of data
};

enum class ConsentChoice { Unanswered, Accepted, Rejected };

// The countries of each region, as config/consent-countries.json lists them.
struct ConsentCountries {
    static constexpr std::string_view kResourcePath = "config/consent-countries";
    static constexpr std::string_view kFile = "config/consent-countries.json";

    std::set<std::string, std::less<>> optIn;
    std::set<std::string, std::less<>> optOut;

    // Faults are logged naming the file and the key; what could be read is kept.
    static ConsentCountries Load(engine::Resources& resources);
    ConsentRegion RegionOf(std::string_view country) const;
};

// What ads and analytics read at each request.
struct ConsentState {
    ConsentRegion region = ConsentRegion::None;
    ConsentChoice choice = ConsentChoice::Unanswered;

    bool RulesApply() const { return region == ConsentRegion::OptIn; }
    // Nothing that needs consent may happen yet: the player has not answered where the rules apply.
    bool AwaitingAnswer() const { return RulesApply() && choice == ConsentChoice::Unanswered; }
    // Personalised ads and analytics that name the player.
    bool AllowsPersonalData() const { return !RulesApply() || choice == ConsentChoice::Accepted; }
};

// The player's consent for this engine: where the rules apply, the stored choice (with its time and the
// panel version it was given on), and who waits for the answer. One per engine.
class Consent {
public:
    // Preference keys of the consent record in the profile.
    static constexpr std::string_view kChoiceKey = "ConsentChoice";
    static constexpr std::string_view kTimeKey = "ConsentTime";
    static constexpr std::string_view kVersionKey = "ConsentPanelVersion";

    static Consent& Instance();

    // Reads the stored record; a record given on an older panel version counts as no answer.
    void Configure(ConsentRegion region, engine::PreferenceStore& store, int panelVersion);
    const ConsentState& Current() const { return m_state; }
    // Stores the choice with `utcTime`, then tells everyone waiting for an answer.
    void Answer(ConsentChoice choice, std::string_view utcTime);
    // Runs `then` on the next answer, or at once when nothing waits for one.
    void WhenAnswered(std::function<void()> then);
    // Runs `onChange` after every answer from now on, after those waiting for it.
    void Watch(std::function<void()> onChange) { m_watchers.push_back(std::move(onChange)); }

private:
    Consent() = default;

    ConsentState m_state;
    engine::PreferenceStore* m_store = nullptr;
    int m_panelVersion = 0;
    std::vector<std::function<void()>> m_waiting;
    std::vector<std::function<void()>> m_watchers;
};

std::string_view ConsentChoiceName(ConsentChoice choice);

}  // namespace KaloGame
