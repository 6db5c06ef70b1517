/*
 * Keeps a single table that pairs each network with its log name and its waterfall letter, and
 * answers the lookups in both directions from it.
 */
#include "ads/Advertiser.h"

#include <array>

namespace KaloGame {

namespace {

struct Network {
    Advertiser advertiser;
    std::string_view name;
    char letter;
};

// The rows follow the enum's numbers, because NetworkOf uses the number as the index: NetworkF = 2
// must be the third row.
constexpr std::array<Network, 3> kNetworks = {{
    {Advertiser::NetworkA, "NetworkA", 'a'},
    {Advertiser::NetworkU, "NetworkU", 'u'},
    {Advertiser::NetworkF, "NetworkF", 'f'},
}};

const Network& NetworkOf(Advertiser advertiser) {
    return kNetworks[static_cast<size_t>(advertiser)];
}

}  // namespace

std::string_view ValueName(Advertiser advertiser) {
    return NetworkOf(advertiser).name;
}

char WaterfallLetter(Advertiser advertiser) {
    return NetworkOf(advertiser).letter;
}

std::optional<Advertiser> AdvertiserOfLetter(char letter) {
    for (const Network& network : kNetworks) {
        if (network.letter == letter) {
            return network.advertiser;
        }
    }
    return std::nullopt;
}

}  // namespace KaloGame
