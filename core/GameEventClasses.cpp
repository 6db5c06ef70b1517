/*
 * Builds the table of command classes on the first call and hands out a view of it.
 */
#include "core/GameEventClasses.h"

#include <array>

#include "core/GotoShopEvent.h"
#include "core/RateEvent.h"
#include "core/ShowRankEvent.h"
#include "core/StartGameSoloEvent.h"
#include "core/StartGameVersusEvent.h"
#include "core/TestEvent.h"

namespace KaloGame {

std::span<const GEventClass> GameEventClasses() {
    // Static because the returned span does not own the entries. Their order is also the running
    // order of commands that share an event name.
    static const std::array classes = {
        GEventClass::Of<StartGameSoloEvent>(), GEventClass::Of<StartGameVersusEvent>(),
        GEventClass::Of<GotoShopEvent>(),      GEventClass::Of<RateEvent>(),
        GEventClass::Of<ShowRankEvent>(),      GEventClass::Of<TestEvent>(),
    };
    return classes;
}

}  // namespace KaloGame
