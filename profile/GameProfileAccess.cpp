// The service locator's accessors for the profile layer's single objects.
#include "core/Game.h"
#include "profile/SkinManager.h"
#include "profile/User.h"

namespace KaloGame {

KaloGame::User& Game::User() {
    return Lazy(*user);
}

KaloGame::SkinManager& Game::SkinManager() {
    return Lazy(*skinManager);
}

}  // namespace KaloGame
