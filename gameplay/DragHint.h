#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerHandlers.h"

namespace engine {
class SceneObject;
class UiRect;
}  // namespace engine

namespace KaloGame {

// The first-level hint: while the profile still asks for tutorials, level 1 in play shows a hand that
// drags across the floor, until the player's own first drag on the touch surface; that drag clears the
// profile's flag (stored), so the hint never shows again. Sits on the touch surface's object, beside
// the TouchPad, so that it hears the same drags the hole is driven by (the autopilot's included).
class DragHint final : public engine::Component, public engine::PointerDragHandler {
public:
    static constexpr int kHintLevel = 1;
    // One stroke: press, drag across, lift, then back to the start.
    static constexpr float kStrokeSeconds = 1.8f;
    // Canvas units either side of the middle the hand drags across.
    static constexpr float kReach = 260.0f;
    static constexpr float kPressedScale = 0.85f;

    // The hand's rect, a child of the touch surface; the hint shows and moves it.
    engine::Handle<engine::UiRect> Hand;

    void OnPointerDrag(const engine::PointerEvent& event) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Whether the hand is wanted now: tutorials on, level 1, in play.
    static bool IsWanted();
    void ShowHand(bool shown);
    void Animate();

    engine::Vector2 m_restPosition{};
    float m_strokeTime = 0.0f;
};

// The hint on `touchSurface` (the full-screen object of the TouchPad, under a canvas), with its hand:
// a painted sprite over the lower middle of the screen, where the floor is in front of the hole, that
// takes no pointer so that drags go on reaching the touch surface.
DragHint& AddDragHint(engine::SceneObject& touchSurface);

}  // namespace KaloGame
