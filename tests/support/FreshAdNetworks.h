#pragma once

#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/NetworkUAds.h"

namespace testsupport {

// The ad network stand-ins, their screen and network U's placements and listeners, fresh for one test
// and fresh again after it.
class FreshAdNetworks {
public:
    FreshAdNetworks() { Reset(); }
    ~FreshAdNetworks() { Reset(); }
    FreshAdNetworks(const FreshAdNetworks&) = delete;
    FreshAdNetworks& operator=(const FreshAdNetworks&) = delete;

private:
    static void Reset() {
        engine::NetworkUAds::ResetForTests();
        engine::AdNetworkSimulator::ResetForTests();
    }
};

}  // namespace testsupport
