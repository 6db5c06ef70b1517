#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace KaloGame {
struct GamePlayLinks;
}  // namespace KaloGame

namespace app {

// The four screens, laid out for the canvas's portrait reference resolution and appended under `canvas`
// back to front: the play screen, the title, success and failure, and the pause panel (closed). The play
// screen takes the pointer only on its reset and pause buttons, so that drags elsewhere reach what lies
// below it; the others cover the screen. The title and the pause panel carry the sound and vibration
// switches. The flow's links to the four screens and the pause panel are set in `links`.
void BuildScreens(engine::Scene& scene, engine::Transform& canvas, KaloGame::GamePlayLinks& links);

}  // namespace app
