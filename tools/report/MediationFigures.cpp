/*
 * Adds up the mediation trace records of a set of sessions into tables of requests, outcomes,
 * latencies, impressions and rewards. FigureSession reads a session's trace in order, remembers
 * what each walk record said and uses that to place the later records of the same walk, so a walk
 * record has to come before its entries. RowsOf picks one row in each of six tables, and
 * CountEntry or CountShown adds the record to them. FigureMediation then turns the tables into
 * sorted rows and checks the totals against each other.
 */
#include "tools/report/MediationFigures.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/services/AnalyticsVocabulary.h"
#include "platform/services/MediationTraceVocabulary.h"

namespace report {

namespace {

namespace record = services::mediation_trace::record;
namespace outcome = services::mediation_trace::outcome;
namespace ad_type = services::analytics::ad_type;

struct AdTally {
    // The figures' latency spread is filled only in AdRows, since it is taken over the whole list
    // of samples below.
    AdFigures figures;
    std::vector<double> latencyMs;
};

using Tallies = std::unordered_map<std::string, AdTally>;

struct Tally {
    int walks = 0;
    int servedWalks = 0;
    // Each entry, impression or reward counts once in every one of these, so they are six views of
    // the same records and must not be added together.
    Tallies networks, adTypes, units, countries, positions, networkTypes;
    int banners = 0;
    int interstitials = 0;
    int untraced = 0;
};

// What a walk record said, for its later records.
struct Walk {
    std::string adType;
    std::string country;
    // The entries that filled it: position and network.
    std::set<std::pair<int, std::string>> filled;
};

// An entry is one request with exactly one outcome, so requests equals the sum of the five outcome
// counts. An outcome not named here counts as a failure and is grouped by its message, which may
// be empty.
void CountEntry(const TraceRecord& entry, AdTally& tally) {
    AdFigures& ad = tally.figures;
    ++ad.requests;
    if (entry.outcome == outcome::kFilled) {
        ++ad.fills;
    } else if (entry.outcome == outcome::kNoFill) {
        ++ad.noFills;
    } else if (entry.outcome == outcome::kNotReady) {
        ++ad.notReady;
    } else if (entry.outcome == outcome::kTimedOut) {
        ++ad.timeouts;
    } else {
        ++ad.failures;
        ++ad.failuresByMessage[entry.message];
    }
    if (entry.latencyMs) {
        tally.latencyMs.push_back(*entry.latencyMs);
    }
}

// FigureSession passes only impressions and rewards, which is why whatever is not an impression
// counts as a reward.
void CountShown(const TraceRecord& shown, AdTally& tally) {
    if (shown.record == record::kImpression) {
        ++tally.figures.impressions;
    } else {
        ++tally.figures.rewards;
    }
}

// The rows a record of `walk` counts in.
std::vector<AdTally*> RowsOf(const TraceRecord& entry, const Walk& walk, Tally& tally) {
    // The pointers stay valid while the tables grow, because rehashing an unordered_map does not
    // move its elements. An entry without a network gets the row "-", which also keeps the
    // combined names readable.
    const std::string network = entry.network.empty() ? "-" : entry.network;
    return {&tally.networks[network],
            &tally.adTypes[walk.adType],
            &tally.units[network + " " + entry.unit],
            &tally.countries[walk.country.empty() ? kNoCountry : walk.country],
            &tally.positions[std::to_string(entry.position)],
            &tally.networkTypes[network + " " + walk.adType]};
}

void FigureSession(const SessionLog& session, Tally& tally) {
    // Local to the session, so equal walk numbers in two sessions do not mix. A walk record that
    // repeats a number replaces the earlier walk and forgets its fills.
    std::unordered_map<int, Walk> walks;
    for (const TraceRecord& line : session.trace) {
        if (line.record == record::kWalk) {
            walks[line.walk] = {line.adType, line.country, {}};
            ++tally.walks;
            continue;
        }
        const auto found = walks.find(line.walk);
        // A record whose walk was not announced still counts, under an empty ad type and the
        // no-country row.
        const Walk unknown;
        const Walk& walk = found != walks.end() ? found->second : unknown;
        if (line.record == record::kEntry) {
            if (found != walks.end() && line.outcome == outcome::kFilled) {
                found->second.filled.emplace(line.position, line.network);
            }
            for (AdTally* row : RowsOf(line, walk, tally)) {
                CountEntry(line, *row);
            }
        } else if (line.record == record::kEnd) {
            tally.servedWalks += line.served ? 1 : 0;
        } else if (line.record == record::kImpression || line.record == record::kReward) {
            if (line.record == record::kImpression) {
                // The set remembers that an entry filled, not how often, so a second impression of
                // one fill is not untraced; it shows up in Discrepancies when impressions exceed
                // fills.
                tally.untraced += walk.filled.contains({line.position, line.network}) ? 0 : 1;
                tally.banners += walk.adType == ad_type::kBanner ? 1 : 0;
                tally.interstitials += walk.adType == ad_type::kInterstitial ? 1 : 0;
            }
            for (AdTally* row : RowsOf(line, walk, tally)) {
                CountShown(line, *row);
            }
        }
    }
}

// By name.
std::vector<AdFigures> AdRows(Tallies& tallies) {
    // Moves the figures and samples out, so a table can be turned into rows only once. Names sort
    // as text, which puts position "10" before "2".
    std::vector<AdFigures> rows;
    for (auto& [name, tally] : tallies) {
        tally.figures.name = name;
        tally.figures.latencyMs = SpreadOf(std::move(tally.latencyMs));
        rows.push_back(std::move(tally.figures));
    }
    std::sort(rows.begin(), rows.end(),
              [](const AdFigures& a, const AdFigures& b) { return a.name < b.name; });
    return rows;
}

std::vector<std::string> Discrepancies(const std::vector<AdFigures>& networkTypes, int untraced) {
    std::vector<std::string> found;
    for (const AdFigures& row : networkTypes) {
        if (row.fills > row.requests) {
            found.push_back(row.name + ": " + std::to_string(row.fills) + " fills of " +
                            std::to_string(row.requests) + " requests");
        }
        // Totals alone can hide a mismatch: one fill at position 0 and one impression at position
        // 1 of the same network and type give 1 of 1 here, and only the untraced count reveals it.
        if (row.impressions > row.fills) {
            found.push_back(row.name + ": " + std::to_string(row.impressions) + " impressions of " +
                            std::to_string(row.fills) + " fills");
        }
    }
    if (untraced > 0) {
        found.push_back(std::to_string(untraced) + " impression(s) without a fill of their walk's entry");
    }
    return found;
}

}  // namespace

std::optional<double> AdFigures::FillRate() const {
    // A row can exist through impressions or rewards alone; its rate is then absent rather than 0.
    if (requests == 0) {
        return std::nullopt;
    }
    return static_cast<double>(fills) / requests;
}

MediationFigures FigureMediation(std::span<const SessionLog* const> sessions) {
    Tally tally;
    for (const SessionLog* session : sessions) {
        FigureSession(*session, tally);
    }
    MediationFigures figures;
    figures.walks = tally.walks;
    figures.servedWalks = tally.servedWalks;
    figures.networks = AdRows(tally.networks);
    figures.adTypes = AdRows(tally.adTypes);
    figures.units = AdRows(tally.units);
    figures.countries = AdRows(tally.countries);
    figures.positions = AdRows(tally.positions);
    figures.networkTypes = AdRows(tally.networkTypes);
    // At least 1, so that an empty set of sessions gives 0 instead of dividing by zero. Sessions
    // without any trace count too: 6 banners over 4 sessions make 1.5.
    const double count = std::max<double>(1.0, static_cast<double>(sessions.size()));
    figures.bannersPerSession = tally.banners / count;
    figures.interstitialsPerSession = tally.interstitials / count;
    figures.untracedImpressions = tally.untraced;
    // Reads the finished rows, so it has to follow the AdRows call for networkTypes.
    figures.discrepancies = Discrepancies(figures.networkTypes, tally.untraced);
    return figures;
}

}  // namespace report
