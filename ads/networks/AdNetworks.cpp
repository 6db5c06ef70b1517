/*
 * Returns factories rather than adapters: nothing is built here, and each call of an element makes
 * a new adapter owned by its caller.
 */
#include "ads/networks/AdNetworks.h"

#include <memory>

#include "ads/networks/AdNetworkA.h"
#include "ads/networks/AdNetworkF.h"
#include "ads/networks/AdNetworkU.h"

namespace KaloGame {

std::vector<Ads::AdapterFactory> AdNetworkAdapters() {
    return {[] { return std::make_unique<AdNetworkA>(); }, [] { return std::make_unique<AdNetworkF>(); },
            [] { return std::make_unique<AdNetworkU>(); }};
}

}  // namespace KaloGame
