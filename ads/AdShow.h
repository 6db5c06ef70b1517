#pragma once

namespace KaloGame {

class AdBase;

// One waterfall entry: a network's adapter and the index of the unit to use, counted from 0.
struct AdShow {
    // Owned by the ad manager, which outlives every waterfall that names it.
    KaloGame::AdBase* AdBase = nullptr;
    int IdIdx = 0;
};

}  // namespace KaloGame
