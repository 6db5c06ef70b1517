/*
 * Drives the play screen's score display. OnScoreChanged throws the score label up to an enlarged
 * scale, and Update eases it back towards the rest scale that Awake read from the label. The
 * routine handle cor doubles as the lock that holds back vibrations and tips, while onScorePulse
 * and the enlargement run on every call.
 */
#include "ui/GameScreen.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "ui/Vibrator.h"

namespace KaloGame {

void GameScreen::Awake() {
    m_soreNormalSize = Score->GetTransform().LocalScale();
    m_ScorePlusSize = m_soreNormalSize * kScorePlusFactor;
    SetLevel(1);
    SetProgresss(0.0f);
}

void GameScreen::Update() {
    engine::Transform& score = Score->GetTransform();
    // The share is capped at 1 so that a long frame lands on the rest scale instead of
    // overshooting it: 0.02 s gives 0.1, while 0.5 s would give 2.5.
    const float t = std::min(kShrinkRate * GetEngine().Time().DeltaTime(), 1.0f);
    score.SetLocalScale(engine::Vector3::Lerp(score.LocalScale(), m_soreNormalSize, t));
}

void GameScreen::SetLevel(int lv) {
    const std::string current = std::to_string(lv);
    const std::string next = std::to_string(lv + 1);
    CurrLevelNum1->SetText(current);
    CurrLevelNum2->SetText(current);
    NextLevelNum1->SetText(next);
    NextLevelNum2->SetText(next);
}

void GameScreen::SetProgresss(float p) {
    ProgressBar->SetFillAmount(std::clamp(p, 0.0f, 1.0f));
}

void GameScreen::OnScoreChanged() {
    if (onScorePulse) {
        onScorePulse();
    }
    // Set ahead of the lock check, so a score change during the lock still restarts the pulse.
    Score->GetTransform().SetLocalScale(m_ScorePlusSize);
    if (cor.IsRunning()) {
        return;
    }
    Vibrator::ImpactLight();
    ShowScoreTip();
    // PulseLock does nothing but stay running for 0.05 s, which is what cor.IsRunning() reports as
    // locked.
    cor = StartRoutine(PulseLock());
}

void GameScreen::ShowScoreTip() {
    if (!ScoreTipTemplate) {
        engine::Log::Error("GameScreen on " + Object().Name() + " has no ScoreTipTemplate");
        return;
    }
    const engine::InstantiateResult copy =
        GetEngine().Instantiate(*ScoreTipTemplate, engine::Placement::AsAuthored(&GetTransform()));
    if (!copy) {
        return;
    }
    engine::Transform& tip = copy.object->GetTransform();
    const engine::Vector3 position = tip.LocalPosition();
    const int d = engine::Random::Range(-kTipSpread, kTipSpread);
    tip.SetLocalPosition({position.x + static_cast<float>(d), position.y, 0.0f});
}

engine::Routine GameScreen::PulseLock() {
    co_await engine::WaitSeconds{kPulseLockSeconds};
}

void GameScreen::OnClickReset() {
    if (onReset) {
        onReset();
    }
}

}  // namespace KaloGame
