#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class Camera;
class Engine;
class SceneObject;
}  // namespace engine

namespace validator {

class FileErrors;

// A camera framed as the game frames its own, on the screen of each device profile in turn. Lives in
// the validator's engine and puts the engine's screen back as it found it.
class ProfileViews {
public:
    explicit ProfileViews(engine::Engine& engine);
    ~ProfileViews();
    ProfileViews(const ProfileViews&) = delete;
    ProfileViews& operator=(const ProfileViews&) = delete;

    // The profiles, as "ipad (1620x2160)", on whose screen some of the points lie outside the view.
    std::vector<std::string> ProfilesMissing(std::span<const engine::Vector3> points);

private:
    engine::Engine& m_engine;
    engine::Handle<engine::Camera> m_camera;
    int m_width;
    int m_height;
};

// Every collider of a fresh copy of a level lies in the view on every device profile.
void CheckLevelInView(const engine::SceneObject& root, ProfileViews& views, FileErrors& errors);

// Every point the hole's rim can reach lies in the view on every device profile.
void CheckHoleReachInView(ProfileViews& views, FileErrors& errors);

}  // namespace validator
