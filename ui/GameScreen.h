#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class SceneObject;
class Template;
class TextLabel;
class UiImage;
}  // namespace engine

namespace KaloGame {

// The play screen: the running score, the current and next level numbers beside the progress bar, and
// the reset button. Every score increase pulses the score; a light vibration and a floating tip follow
// at most once per pulse lock.
class GameScreen final : public engine::Component {
public:
    static constexpr float kScorePlusFactor = 1.4f;
    static constexpr float kPulseLockSeconds = 0.05f;
    // Per second, as a share of the way back to the rest scale.
    static constexpr float kShrinkRate = 5.0f;
    // The floating tip lands this many units, at most, left or right of where its template puts it.
    static constexpr int kTipSpread = 20;

    engine::Handle<engine::SceneObject> ResetButton;
    engine::Handle<engine::SceneObject> TestButton;
    engine::Handle<engine::TextLabel> Score;
    engine::Handle<engine::TextLabel> CurrLevelNum1;
    engine::Handle<engine::TextLabel> CurrLevelNum2;
    engine::Handle<engine::TextLabel> NextLevelNum1;
    engine::Handle<engine::TextLabel> NextLevelNum2;
    engine::Handle<engine::UiImage> ProgressBar;
    // Copied for every pulse of the score; handed over by the game flow.
    std::shared_ptr<const engine::Template> ScoreTipTemplate;
    // Wired by the game flow: the reset button's restart of the level, and what else counts every score
    // increase (the praise tips), before the pulse.
    std::function<void()> onReset;
    std::function<void()> onScorePulse;

    void SetLevel(int lv);
    void SetProgresss(float p);
    void OnScoreChanged();
    void OnClickReset();
    // Kept empty by design: the test button does nothing.
    void OnClickTest() {}
    // Both kept empty by design; nothing calls them.
    void SetGameState(bool /*isGameState*/) {}
    void ClearPercentText() {}

    bool IsPulseLocked() const { return cor.IsRunning(); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine PulseLock();
    void ShowScoreTip();

    engine::RoutineHandle cor;
    engine::Vector3 m_soreNormalSize = engine::Vector3::One();
    engine::Vector3 m_ScorePlusSize = engine::Vector3::One();
};

}  // namespace KaloGame
