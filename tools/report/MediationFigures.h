#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/report/EventLog.h"
#include "tools/report/Spread.h"

namespace report {

// The country row of walks that name no country.
inline constexpr const char* kNoCountry = "unknown";

// What the mediation trace tells of one network, ad type, unit, country or waterfall position.
struct AdFigures {
    std::string name;
    int requests = 0;  // entries asked that answered
    int fills = 0;
    int noFills = 0;
    int notReady = 0;
    int failures = 0;
    int timeouts = 0;
    std::map<std::string, int> failuresByMessage;  // "" for a failure that gave no message
    Spread latencyMs;                              // asking to the answer
    int impressions = 0;                           // confirmed by the SDK
    int rewards = 0;
    std::optional<double> FillRate() const;  // fills / requests
};

struct MediationFigures {
    int walks = 0;
    int servedWalks = 0;
    std::vector<AdFigures> networks;
    std::vector<AdFigures> adTypes;
    std::vector<AdFigures> units;         // "network unit"
    std::vector<AdFigures> countries;     // the device's country; kNoCountry for walks that carry none
    std::vector<AdFigures> positions;     // "1", "2", ...: the entry's place in its walk
    std::vector<AdFigures> networkTypes;  // "network ad type", where the figures must add up
    double bannersPerSession = 0.0;
    double interstitialsPerSession = 0.0;
    // Impressions whose walk has no fill by the same entry.
    int untracedImpressions = 0;
    // Where the figures do not add up: a row with more fills than requests or more impressions than fills,
    // and the untraced impressions. Empty when they reconcile.
    std::vector<std::string> discrepancies;
};

// The mediation figures of the trace records of these sessions.
MediationFigures FigureMediation(std::span<const SessionLog* const> sessions);

}  // namespace report
