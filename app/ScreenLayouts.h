#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace KaloGame {
class FailScreen;
class GameScreen;
class MainScreen;
class PausePanel;
class SuccScreen;
}  // namespace KaloGame

namespace app {

struct Screens {
    KaloGame::MainScreen* main = nullptr;
    KaloGame::GameScreen* game = nullptr;
    KaloGame::SuccScreen* succ = nullptr;
    KaloGame::FailScreen* fail = nullptr;
    KaloGame::PausePanel* pause = nullptr;
};

// The four screens, laid out for the canvas's portrait reference resolution and appended under `canvas`
// back to front: the play screen, the title, success and failure, and the pause panel (closed). The play
// screen takes the pointer only on its reset and pause buttons, so that drags elsewhere reach what lies
// below it; the others cover the screen. The title and the pause panel carry the sound and vibration
// switches.
Screens BuildScreens(engine::Scene& scene, engine::Transform& canvas);

}  // namespace app
