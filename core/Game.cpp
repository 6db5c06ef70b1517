/*
 * Creates the event bus through Lazy, which needs EventManager's full definition.
 */
#include "core/Game.h"

#include "core/EventManager.h"

namespace KaloGame {

KaloGame::EventManager& Game::EventManager() {
    return Lazy(*eventManager);
}

}  // namespace KaloGame
