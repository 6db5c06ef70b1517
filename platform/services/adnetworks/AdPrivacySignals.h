#pragma once

#include <string>

namespace services {

// What a network's SDK is told about the player's privacy before its first request and on every change,
// as the real SDKs take it: whether the consent rules apply, the player's consent to personalised ads,
// the opt-out of the sale or sharing of data, and whether the game is directed at children.
struct AdPrivacySignals {
    bool rulesApply = false;
    bool personalisedConsent = false;
    bool optedOut = false;
    bool childDirected = false;

    // Whether a request may use the player's data; a child-directed one never does.
    bool Personalised() const { return !childDirected && !optedOut && (!rulesApply || personalisedConsent); }
    // The rules ask for a consent the player has not given.
    bool ConsentMissing() const { return rulesApply && !personalisedConsent; }

    // "rules apply, consent no, opted out no, child-directed no", for log lines.
    std::string Describe() const;

    bool operator==(const AdPrivacySignals&) const = default;
};

}  // namespace services
