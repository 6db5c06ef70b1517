#pragma once

#include <optional>
#include <string_view>

namespace KaloGame {

// The ad networks. The numbers are fixed; the letters name the networks in waterfall strings.
enum class Advertiser { NetworkA = 0, NetworkU = 1, NetworkF = 2 };

// "NetworkA", as logs and analytics event ids write it.
std::string_view ValueName(Advertiser advertiser);
// 'a', 'u' or 'f'.
char WaterfallLetter(Advertiser advertiser);
// The network a waterfall letter names, if any.
std::optional<Advertiser> AdvertiserOfLetter(char letter);

}  // namespace KaloGame
