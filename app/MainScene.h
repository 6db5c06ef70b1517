#pragma once

#include <memory>

namespace engine {
class Engine;
class PhysicsWorld;
class UiPointerRouter;
}  // namespace engine

namespace services {
class UiThreadPump;
}  // namespace services

namespace app {

struct Options;

// The game's one scene, assembled in one place: camera, light, floor, the first theme, the hole with its
// parts and effects, the screens and the touch surface, the vibration driver and the tip manager, the
// analytics wrapper and bootstrap, the ad manager, and the game flow controller with every link it needs.
// Owns the systems the scene runs on (physics, pointer routing, the device's UI thread); it must go before
// the engine.
class MainScene {
public:
    MainScene(engine::Engine& engine, const Options& options);
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    engine::PhysicsWorld& Physics() { return *m_physics; }

private:
    std::unique_ptr<engine::PhysicsWorld> m_physics;
    std::unique_ptr<engine::UiPointerRouter> m_pointerRouter;
    std::unique_ptr<services::UiThreadPump> m_uiThread;
};

}  // namespace app
