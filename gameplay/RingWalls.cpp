/*
 * Places box colliders edge to edge in a closed ring: the measurements shared by the walls are
 * worked out once, then each pass of the loop turns one step further and sets a wall there.
 */
#include "gameplay/RingWalls.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace KaloGame {

void BuildRingWalls(engine::Scene& scene, engine::Transform& parent, const char* name,
                    const RingWalls& walls) {
    // Half the angle one wall spans, 15 degrees for 12 sides. It takes at least 3 sides: with 2
    // the tangent below is that of a right angle.
    const float halfAngle = std::numbers::pi_v<float> / static_cast<float>(walls.sides);
    const float height = walls.top - walls.bottom;
    const float centreY = 0.5f * (walls.top + walls.bottom);
    // A box is placed by its middle, so half the thickness is added to keep the inner face at the
    // radius: 1.0 and 0.2 give 1.1.
    const float distance = walls.innerRadius + 0.5f * walls.thickness;
    // Long enough on the outside for neighbouring walls to meet without a gap.
    const float length = 2.0f * (walls.innerRadius + walls.thickness) * std::tan(halfAngle);
    for (int side = 0; side < walls.sides; ++side) {
        const float angle = 2.0f * halfAngle * static_cast<float>(side);
        engine::SceneObject& wall = scene.CreateObject(name, &parent);
        wall.SetLayer(walls.layer);
        engine::Transform& transform = wall.GetTransform();
        // Side 0 stands on +z; of 12 sides, side 3 is at 90 degrees, on +x.
        transform.SetLocalPosition({distance * std::sin(angle), centreY, distance * std::cos(angle)});
        // The box's local z axis points away from the centre.
        transform.SetLocalEulerAngles({0.0f, angle * 180.0f / std::numbers::pi_v<float>, 0.0f});
        wall.AddComponent<engine::BoxCollider>(
            engine::ColliderDef{.size = {length, height, walls.thickness}});
    }
}

}  // namespace KaloGame
