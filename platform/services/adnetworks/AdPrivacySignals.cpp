/*
 * Puts the four privacy flags into one line of log text, in a fixed order, naming those that are
 * false as well.
 */
#include "platform/services/adnetworks/AdPrivacySignals.h"

namespace services {

namespace {
std::string YesNo(bool value) {
    return value ? "yes" : "no";
}
}  // namespace

std::string AdPrivacySignals::Describe() const {
    return std::string(rulesApply ? "rules apply" : "no rules") + ", consent " + YesNo(personalisedConsent) +
           ", opted out " + YesNo(optedOut) + ", child-directed " + YesNo(childDirected);
}

}  // namespace services
