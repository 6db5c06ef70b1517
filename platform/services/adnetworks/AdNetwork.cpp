/*
 * Turns ad enum values into fixed names; the views point at string literals and so stay valid for
 * the whole run.
 */
#include "platform/services/adnetworks/AdNetwork.h"

namespace services {

std::string_view AdNetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::A:
            return "A";
        case AdNetwork::F:
            return "F";
        case AdNetwork::U:
            return "U";
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new enumerator is not handled.
    return "A";
}

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "banner";
}

}  // namespace services
