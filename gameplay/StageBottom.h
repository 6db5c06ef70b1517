#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace KaloGame {

class BombBlast;

// The swallow counter below the floor: a burst for what falls in, the score and the count of cubes
// still to swallow for what has passed through, and the level's end when the count runs out or a bomb
// falls in.
class StageBottom final : public engine::Component {
public:
    // Bursts live as children of the counter; more than this at once would only be noise.
    static constexpr int kMaxBursts = 6;
    static constexpr int kCubeScore = 10;
    static constexpr engine::Vector3 kParticlePos{0.0f, -1.0f, 0.0f};

    // Counted cubes on these layers (bit 1 << layer) stay in the scene.
    int IgnoreLayerMask = 0;
    std::shared_ptr<const engine::Template> fxTemplate;
    float count = 0.0f;
    engine::Vector3 particlePos{};
    // Set off by each bomb that falls in; none in a scene without it.
    engine::Handle<BombBlast> Blast;

    // Cubes still to swallow := the loaded level's cube count.
    void Reset();
    void CubeAdd();
    // Counts a cube that has passed through: score, count, progress, and the level's end after the last.
    void CountSwallowed(engine::SceneObject& cube);
    // Counted this level and kept in the scene, being on an ignored layer.
    bool WasCountedAndKept(const engine::SceneObject& cube) const;

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    std::vector<engine::Handle<engine::SceneObject>> m_countedAndKept;

    // A copy of fxTemplate under the counter, in the colour of what fell in.
    void PlayBurst(const engine::SceneObject& fallen);
    bool IsIgnoredLayer(int layer) const;
};

}  // namespace KaloGame
