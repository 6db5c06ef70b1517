/*
 * Hands out the one event bus and clears the process-wide state between tests.
 */
#include "core/Game.h"

#include "core/EventManager.h"
#include "core/LocalTimeSeed.h"

namespace KaloGame {

KaloGame::EventManager& Game::EventManager() {
    return Lazy(eventManager);
}

void Game::ResetForTests() {
    // Lazy looks only at these caches, so one left filled would keep serving the old object after
    // Destroy.
    levelManager.reset();
    skinManager.reset();
    user.reset();
    eventManager.reset();
    Singleton<KaloGame::LevelManager>::Destroy();
    Singleton<KaloGame::SkinManager>::Destroy();
    Singleton<KaloGame::User>::Destroy();
    Singleton<KaloGame::EventManager>::Destroy();
    isAnalysisInited = false;
    isAdsInited = false;
    SetRunSeed(std::nullopt);
}

}  // namespace KaloGame
