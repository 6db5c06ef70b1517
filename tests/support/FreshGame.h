#pragma once

#include "core/Game.h"

namespace testsupport {

// The service locator's objects and flags, forgotten for one test and forgotten again after it.
class FreshGame {
public:
    FreshGame() { KaloGame::Game::ResetForTests(); }
    ~FreshGame() { KaloGame::Game::ResetForTests(); }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;
};

}  // namespace testsupport
