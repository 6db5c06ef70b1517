#include "autopilot/Autopilot.h"

#include <cstdio>
#include <ostream>

#include "analytics/AnalyticsWrapper.h"
#include "core/Game.h"
#include "gameplay/GamePlay.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiRect.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "platform/services/adnetworks/AdScreenLayout.h"
#include "profile/User.h"
#include "ui/ConsentPanel.h"
#include "ui/FailScreen.h"
#include "ui/MainScreen.h"
#include "ui/SkinReward.h"
#include "ui/SuccScreen.h"

namespace autopilot {

Autopilot::Autopilot(engine::Engine& engine, int levelsToWin, std::ostream& report, uint32_t seed,
                     bool declineOffers, KaloGame::ConsentChoice consentAnswer)
    : m_engine(engine),
      m_levelsToWin(levelsToWin),
      m_declineOffers(declineOffers),
      m_consentAnswer(consentAnswer),
      m_report(report),
      m_steering(engine, seed) {}

void Autopilot::Tick() {
    KaloGame::GamePlay* flow = KaloGame::GamePlay::Instance.Get();
    if (flow == nullptr || Finished() || AnswerConsentPanel(*flow) || HandleFullScreenAd()) {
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
                // Out of time: the attempt ends as a lost level does, marked first as lost to the clock so
                // that the report can tell it from a bomb.
                if (KaloGame::AnalyticsWrapper* analytics = KaloGame::AnalyticsWrapper::Instance.Get()) {
                    analytics->PE_ChallengeFail(m_attemptLevel, true);
                }
                flow->GameFail();
                break;
            }
            m_steering.Steer();
            break;
        case KaloGame::KaloGameState::Result:
            if (m_inAttempt) {
                // Read from the screen, as a player does: the top level is played again once won, so the
                // stored level does not tell a win.
                FinishAttempt(!flow->FailScreen->Object().ActiveSelf());
            }
            // A result call still pending (a late cube or bomb) would end the next attempt at once: wait
            // it out on the result screen, as a player reading the screen does.
            if (m_lastWon && !flow->IsCallPending("GameSuccess") && !flow->IsCallPending("GameFail")) {
                Continue();
            }
            break;
    }
}

bool Autopilot::AnswerConsentPanel(const KaloGame::GamePlay& flow) {
    const KaloGame::ConsentPanel* panel = flow.ConsentPanel.Get();
    if (panel == nullptr || !panel->IsOpen()) {
        return false;
    }
    m_steering.ReleasePointer();
    Tap(m_consentAnswer == KaloGame::ConsentChoice::Rejected ? *panel->RejectButton : *panel->AcceptButton);
    return true;
}

bool Autopilot::HandleFullScreenAd() {
    const services::AdScreen& ads = services::AdScreen::Instance();
    const services::FullScreenAdOnScreen* ad = ads.FullScreen();
    if (ad == nullptr) {
        return false;
    }
    // The ad took the finger off the hole; the steering presses afresh once the game is back.
    m_steering.ReleasePointer();
    const bool watched = ad->format != services::AdFormat::Rewarded || ads.VideoSecondsLeft() <= 0.0;
    if (ads.CloseButtonShown() && watched) {
        const engine::Screen& screen = m_engine.GetScreen();
        Tap(services::LayoutFullScreenAd(
                {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())})
                .closeButton);
    }
    return true;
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
        AnswerSkinOffer(*offer);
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

void Autopilot::AnswerSkinOffer(const KaloGame::SkinReward& offer) {
    if (!m_declineOffers && m_videoAskedOffer.Get() != &offer) {
        // A waiting use button takes no tap: asked only once it may be pressed.
        if (offer.BtnUse->Interactable()) {
            m_videoAskedOffer = &offer;
            Tap(offer.BtnUse->Object());
        }
        return;
    }
    // Once asked, the offer closes itself after the video; it stays only when no video came.
    const bool noVideo = m_declineOffers || offer.NetworkFail->ActiveSelf();
    if (noVideo && offer.BtnCancel->ActiveInHierarchy()) {
        Tap(*offer.BtnCancel);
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
    Tap(*rect);
}

void Autopilot::Tap(const engine::Rect& rect) {
    // Down and up within one frame, as a quick tap: the pointer routing sees a press and a click.
    const engine::Vector2 centre = rect.Center();
    engine::Input& input = m_engine.GetInput();
    input.QueuePointerDown(centre);
    input.QueuePointerUp(centre);
}

}  // namespace autopilot
