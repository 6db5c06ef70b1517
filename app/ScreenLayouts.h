#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace KaloGame {
class FailScreen;
class GameScreen;
class MainScreen;
class SuccScreen;
}  // namespace KaloGame

namespace app {

struct Screens {
    KaloGame::MainScreen* main = nullptr;
    KaloGame::GameScreen* game = nullptr;
    KaloGame::SuccScreen* succ = nullptr;
    KaloGame::FailScreen* fail = nullptr;
};

// The four screens, laid out for the canvas's portrait reference resolution and appended under `canvas`
// back to front: the play screen, the title, success and failure. The play screen takes the pointer only
// on its reset button, so that drags elsewhere reach what lies below it; the others cover the screen.
Screens BuildScreens(engine::Scene& scene, engine::Transform& canvas);

}  // namespace app
