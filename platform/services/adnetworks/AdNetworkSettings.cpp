/*
 * Names the faults and works out the values for one unit and country by laying overrides over a
 * network's defaults, from the widest scope to the narrowest.
 */
#include "platform/services/adnetworks/AdNetworkSettings.h"

namespace services {

std::string_view AdFaultName(AdFault fault) {
    switch (fault) {
        case AdFault::None:
            return "None";
        case AdFault::NeverAnswers:
            return "NeverAnswers";
        case AdFault::AnswersTwice:
            return "AnswersTwice";
        case AdFault::AnswersAfterDestroy:
            return "AnswersAfterDestroy";
        case AdFault::LoadedThenFailsToShow:
            return "LoadedThenFailsToShow";
    }
    return "None";
}

void AdFillOverride::ApplyTo(AdFill& values) const {
    // An unset field keeps the value already there, so when overrides are applied in turn the last
    // one that sets a field wins.
    values.fill = fill.value_or(values.fill);
    values.latencySeconds = latencySeconds.value_or(values.latencySeconds);
    values.fault = fault.value_or(values.fault);
}

AdFill AdNetworkBehaviour::Resolve(std::string_view unitId, std::string_view country) const {
    AdFill values = defaults;
    const auto applyCountry = [&values, country](const CountryOverrides& overrides) {
        if (const auto found = overrides.find(country); found != overrides.end()) {
            found->second.ApplyTo(values);
        }
    };
    // The order gives the precedence: with fill 0.8 by default, 0.5 for the country and 0.3 for
    // the unit, the result is 0.3 unless the unit has its own fill for that country.
    applyCountry(countries);
    if (const auto unit = units.find(unitId); unit != units.end()) {
        unit->second.values.ApplyTo(values);
        applyCountry(unit->second.countries);
    }
    return values;
}

}  // namespace services
