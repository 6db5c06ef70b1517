/*
 * Shows and animates a tutorial hand that sweeps from left to right until the player drags.
 * AddDragHint builds the hand as an inactive child of the touch surface and links it to the hint.
 * Start records its rest position, and Update checks on each frame whether the hand is wanted,
 * then advances the stroke clock and poses it. A drag while the hand is wanted clears the tutorial
 * flag that IsWanted reads, so later frames keep it hidden.
 */
#include "gameplay/DragHint.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HandSprite.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "profile/User.h"

namespace KaloGame {

namespace {
// Shares of a stroke: pressing down, dragging across, lifting; the rest of it the hand waits.
constexpr float kPressEnd = 0.15f;
constexpr float kDragEnd = 0.7f;
constexpr float kLiftEnd = 0.8f;
constexpr int kHandSpritePixels = 128;
constexpr engine::Vector2 kHandAnchor{0.5f, 0.3f};
// Canvas units: a finger's size on the phone's screen.
constexpr engine::Vector2 kHandSize{230.0f, 230.0f};

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

bool DragHint::IsWanted() {
    const GamePlay* flow = GamePlay::Instance.Get();
    const User& user = Game::User();
    return flow != nullptr && flow->GameState == KaloGameState::Gaming && user.IsNeedTutorials() &&
           user.LevelNum() == kHintLevel;
}

void DragHint::Start() {
    if (Hand) {
        m_restPosition = Hand->AnchoredPosition();
    }
    ShowHand(false);
}

void DragHint::Update() {
    const bool wanted = IsWanted();
    ShowHand(wanted);
    if (!wanted) {
        // The clock goes back to zero, so the hand begins with a full press the next time it is
        // wanted.
        m_strokeTime = 0.0f;
        return;
    }
    // The remainder carries over: a clock at 1.79 s plus a frame of 0.02 s wraps to 0.01 s.
    m_strokeTime = std::fmod(m_strokeTime + GetEngine().Time().DeltaTime(), kStrokeSeconds);
    Animate();
}

void DragHint::OnDisable() {
    ShowHand(false);
}

void DragHint::OnPointerDrag(const engine::PointerEvent& /*event*/) {
    if (!IsWanted()) {
        return;
    }
    Game::User().SetIsNeedTutorials(false);
    ShowHand(false);
    engine::Log::Info("First drag on level 1: the drag hint is done");
}

void DragHint::ShowHand(bool shown) {
    if (Hand && Hand->Object().ActiveSelf() != shown) {
        Hand->Object().SetActive(shown);
    }
}

void DragHint::Animate() {
    const float share = m_strokeTime / kStrokeSeconds;
    // Held at 0 up to share 0.15 and at 1 from 0.7 on. Halfway, at share 0.425, it is 0.5 and the
    // hand passes its rest position, having started 260 units to the left.
    const float across = SmoothStep((share - kPressEnd) / (kDragEnd - kPressEnd));
    // The hand shrinks at share 0.075, before the sweep starts, and grows back at 0.8, after it
    // has ended.
    const bool pressed = share >= kPressEnd * 0.5f && share < kLiftEnd;
    Hand->SetAnchoredPosition(m_restPosition + engine::Vector2{-kReach + 2.0f * kReach * across, 0.0f});
    const float scale = pressed ? kPressedScale : 1.0f;
    Hand->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

DragHint& AddDragHint(engine::SceneObject& touchSurface) {
    engine::SceneObject& hand =
        touchSurface.GetScene().CreateObject("DragHand", &touchSurface.GetTransform());
    auto& rect = hand.AddComponent<engine::UiRect>();
    rect.SetAnchors(kHandAnchor, kHandAnchor);
    // Pivot at the fingertip, the point that drags.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta(kHandSize);
    auto& image = hand.AddComponent<engine::UiImage>();
    image.SetSprite(PaintHandSprite(kHandSpritePixels));
    image.SetTakesPointer(false);
    hand.SetActive(false);
    auto& hint = touchSurface.AddComponent<DragHint>();
    hint.Hand = &rect;
    return hint;
}

}  // namespace KaloGame
