#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ads/Advertiser.h"

namespace KaloGame {

// What the network adapters do alike.

// Whether the game runs on Android, where the networks' unit tables differ from every other platform's.
bool RunsOnAndroid();

// Game seconds to wait between start-up loads, drawn from 1.0 to 2.5, so that they do not all reach the
// network at once.
float PreloadPauseSeconds();

// Element `idx` of `ids`; empty when there is no list or `idx` lies outside it.
std::string UnitIdAt(const std::vector<std::string>* ids, int idx);

// Logs "ShowInterstitial-done:NetworkA_0": `operation` started a show of `network`'s ad for the
// waterfall entry at `idIdx`.
void LogShowDone(std::string_view operation, Advertiser network, int idIdx);

// A table of unit ids as an adapter's list.
template <class Table>
std::vector<std::string> IdList(const Table& ids) {
    return {std::begin(ids), std::end(ids)};
}

}  // namespace KaloGame
