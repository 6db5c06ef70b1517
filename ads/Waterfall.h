#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdShow.h"
#include "ads/Advertiser.h"

namespace KaloGame {

class AdBase;

struct WaterfallToken {
    Advertiser network;
    int unitIndex;
};

// The tokens of an order string that name a known network, in order, whether or not it has an adapter.
std::vector<WaterfallToken> WaterfallTokens(std::string_view cs);

// The entries an order string such as "a1,a2,f1,f2,u" names, in order: the first letter picks the
// network, the number after it the unit counted from 1. Tokens of unknown networks and of networks
// without an adapter in `ads` are dropped.
std::vector<AdShow> ParseWaterfall(std::string_view cs, std::span<const std::unique_ptr<AdBase>> ads);

// Drops the entries of the listed networks.
void RemoveNetworks(std::vector<AdShow>& entries, std::span<const Advertiser> disabled);

// "NetworkA_1,NetworkU_0": each entry's network and unit index.
std::string WaterfallText(std::span<const AdShow> entries);

// True for an empty text and for one of blanks only.
bool IsBlank(std::string_view text);

}  // namespace KaloGame
