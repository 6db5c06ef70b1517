#pragma once

#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace KaloGame {

class StageBottom;

// Keeps every level winnable whatever the physics does. A cube that went into the mouth (it is on the
// falling layer, over the opening or below the floor) and then stops going down, wedged in the shaft,
// against the fence or on a wall, or that drops out of the world under the hole, is counted as swallowed.
// One that only rests on the shaft's rim beside the opening is not: it is back on the floor once the hole
// moves on. Any other cube that leaves the world, below the floor slab or beyond the fence, is put back
// in the middle of the stage, where the hole reaches it.
class SwallowSafetyNet final : public engine::Component {
public:
    // Game seconds between two looks at the cubes.
    static constexpr float kCheckSeconds = 0.25f;
    // A falling cube that has not gone this much lower for this long is stuck; a free fall from the
    // mouth through the counter takes half a second.
    static constexpr float kDescent = 0.05f;
    static constexpr double kStuckSeconds = 1.0;
    // Faster than this it is still on its way somewhere, sliding over the rim, say.
    static constexpr float kStuckSpeed = 1.0f;
    // Below this depth a falling cube has missed the counter, and is counted there and then.
    static constexpr float kLostDepth = 5.0f;
    // How far above the floor a stray cube is dropped back.
    static constexpr float kPutBackHeight = 1.0f;

    engine::Handle<StageBottom> Counter;

protected:
    void Start() override;

private:
    struct FallingCube {
        engine::Handle<engine::SceneObject> object;
        float lowest = 0.0f;
        double lowestSince = 0.0;
    };

    using FallingCubes = std::unordered_map<const engine::SceneObject*, FallingCube>;

    engine::Routine Watch();
    void Check();
    // Whether the falling `cube`, now `at`, has stopped going down and lies nearly still in the hole; if
    // not, it goes on in `next`.
    bool Stuck(engine::SceneObject& cube, engine::Vector3 at, FallingCubes& next) const;
    bool InTheHole(engine::Vector3 at) const;
    static bool FitsThroughTheMouth(const engine::SceneObject& cube);
    void Swallow(engine::SceneObject& cube);
    static bool OutOfTheWorld(engine::Vector3 at);
    static void PutBack(engine::SceneObject& cube);

    FallingCubes m_falling;
};

}  // namespace KaloGame
