#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace KaloGame {

// Straight walls standing round a vertical axis, their inner faces a regular polygon.
struct RingWalls {
    int sides = 12;
    float innerRadius = 1.0f;  // from the axis to the middle of each inner face
    float thickness = 0.2f;
    float bottom = 0.0f;  // heights relative to the parent
    float top = 1.0f;
    int layer = 0;
};

// Adds the walls as children of `parent`, centred on its origin, each an object called `name` with a box
// collider; call inside the scene's build batch.
void BuildRingWalls(engine::Scene& scene, engine::Transform& parent, const char* name,
                    const RingWalls& walls);

}  // namespace KaloGame
