#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class SceneObject;
class Template;
class Transform;
}  // namespace engine

namespace KaloGame {

// Praise tips for fast streaks: more than a randomly drawn 7 to 15 cubes within a third of a second
// show one of the tip templates, unless a tip is still on screen.
class PerfectManager final : public engine::Component {
public:
    // The streak window's age counts in thirds of a second; it closes at 1.
    static constexpr float kWindowRate = 3.0f;
    static constexpr engine::Vector2 kDefaultPerfectZone{7.0f, 15.0f};

    static engine::Handle<PerfectManager> manager;

    std::vector<std::shared_ptr<const engine::Template>> TipTemplates;
    int count = 0;
    float time = 0.0f;
    engine::Vector2 perfectZone = kDefaultPerfectZone;
    engine::Handle<engine::Transform> TipRoot;

    void AddPerfect();
    void ShowText();
    engine::SceneObject* CurrentTip() const { return m_tip.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::SceneObject> m_tip;
};

}  // namespace KaloGame
