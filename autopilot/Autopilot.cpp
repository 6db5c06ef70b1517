#include "autopilot/Autopilot.h"

#include <cstdio>
#include <ostream>

#include "core/Game.h"
#include "gameplay/GamePlay.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiRect.h"
#include "profile/User.h"
#include "ui/FailScreen.h"
#include "ui/MainScreen.h"
#include "ui/SkinReward.h"
#include "ui/SuccScreen.h"

namespace autopilot {

Autopilot::Autopilot(engine::Engine& engine, int levelsToWin, std::ostream& report)
    : m_engine(engine), m_levelsToWin(levelsToWin), m_report(report), m_steering(engine) {}

void Autopilot::Tick() {
    KaloGame::GamePlay* flow = KaloGame::GamePlay::Instance.Get();
    if (flow == nullptr || Finished()) {
        return;
    }
    switch (flow->GameState) {
        case KaloGame::KaloGameState::Hall:
            // Anywhere on the title starts the level; its middle is as good a place as any.
            Tap(flow->MainScreen->Object());
            break;
        case KaloGame::KaloGameState::Gaming:
            if (!m_inAttempt) {
                m_lastWon.reset();
                StartAttempt();
            }
            if (m_engine.Time().Time() - m_attemptStart > kAttemptLimitSeconds) {
                // Out of time: the attempt ends as a lost level does.
                flow->GameFail();
                break;
            }
            m_steering.Steer();
            break;
        case KaloGame::KaloGameState::Result:
            if (m_inAttempt) {
                FinishAttempt(KaloGame::Game::User().LevelNum() > m_attemptLevel);
            }
            // A result call still pending (a late cube or bomb) would end the next attempt at once: wait
            // it out on the result screen, as a player reading the screen does.
            if (m_lastWon && !flow->IsCallPending("GameSuccess") && !flow->IsCallPending("GameFail")) {
                Continue();
            }
            break;
    }
}

void Autopilot::StartAttempt() {
    m_inAttempt = true;
    m_attemptLevel = KaloGame::Game::User().LevelNum();
    m_attemptStart = m_engine.Time().Time();
    m_steering.Reset();
}

void Autopilot::FinishAttempt(bool won) {
    KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    m_steering.ReleasePointer();
    m_inAttempt = false;
    const double seconds = m_engine.Time().Time() - m_attemptStart;
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.1f", seconds);
    m_report << "level " << m_attemptLevel << (won ? " won" : " lost") << " in " << duration << " s, score "
             << flow.Score() << std::endl;
    if (won) {
        m_lossesInARow = 0;
        if (++m_wins >= m_levelsToWin) {
            m_exitCode = 0;
            return;
        }
    } else if (++m_lossesInARow >= kMaxLossesInARow) {
        m_exitCode = 1;
        return;
    }
    m_lastWon = won;
}

void Autopilot::Continue() {
    const KaloGame::GamePlay& flow = *KaloGame::GamePlay::Instance;
    // A skin offer in the success screen's place: no thanks, once its cancel button is shown.
    if (const KaloGame::SkinReward* offer = OpenSkinReward(flow)) {
        if (offer->BtnCancel->ActiveInHierarchy()) {
            Tap(*offer->BtnCancel);
        }
        return;
    }
    const engine::Component& screen =
        *m_lastWon ? static_cast<const engine::Component&>(*flow.SuccScreen) : *flow.FailScreen;
    // The screen's one button: Next after a win, Retry after a loss. Tapped again every frame until the
    // level has started, should a tap ever miss.
    if (const auto* button = screen.GetComponentInChildren<engine::Button>()) {
        Tap(button->Object());
    }
}

const KaloGame::SkinReward* Autopilot::OpenSkinReward(const KaloGame::GamePlay& flow) {
    // The offer is put where the success screen is.
    const engine::Transform* screens = flow.SuccScreen->GetTransform().Parent();
    for (int i = 0; screens != nullptr && i < screens->ChildCount(); ++i) {
        const engine::SceneObject& screen = screens->GetChild(i)->Object();
        const auto* offer = screen.GetComponent<KaloGame::SkinReward>();
        if (offer != nullptr && !offer->IsDestroyPending()) {
            return offer;
        }
    }
    return nullptr;
}

void Autopilot::Tap(const engine::SceneObject& element) {
    const std::optional<engine::Rect> rect = engine::UiRect::PixelRectOf(element);
    if (!rect) {
        return;
    }
    // Down and up within one frame, as a quick tap: the pointer routing sees a press and a click.
    const engine::Vector2 centre = rect->Center();
    engine::Input& input = m_engine.GetInput();
    input.QueuePointerDown(centre);
    input.QueuePointerUp(centre);
}

}  // namespace autopilot
