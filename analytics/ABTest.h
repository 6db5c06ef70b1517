#pragma once

#include <string_view>

#include "analytics/BoolAttrValue.h"

namespace KaloGame {

// The player's A/B group: decided at random on the first run, kept in the preference store after that.
class ABTest {
public:
    static constexpr std::string_view kUseALevelKey = "AB_UseALevel";

    ABTest();

    // Seeds the engine's shared random generator for the whole game, then reads or decides the group.
    void Init();

    BoolAttrValue UseALevel;
};

}  // namespace KaloGame
